/*
 * Runs calc_policy_impact on the worked project that the PolicyCalcTest base builds, then checks
 * what it writes: the variation rows of FixedModsData, the ProgressBar2 steps, the total grid
 * PolicyRep1Grid, and the breakdowns by circumstances (PolicyRep2Grid) and by component
 * (PolicyRep3Grid). Each fixture takes its decimal separator and worker count from the test
 * parameter before the project is set up. Expected figures are written with "." and passed through
 * figures(), so one table of numbers serves both separators.
 */
#include <gtest/gtest.h>

#include "calc_policy_impact.h"
#include "fixed_mod_variations.h"
#include "policy_calc_fixture.h"

namespace kestran::test {
namespace {

// The worked project: dairy cows change from no additive to 3-NOP, fertiliser keeps its
// inhibitor; two circumstances (one per additive), baseline and future data columns. Every
// figure below was worked out by hand from the fixture's factors. Each case runs under both
// decimal separators, on one worker and on eight.
class WorkedProjectTest : public PolicyCalcTest,
                          public ::testing::WithParamInterface<std::tuple<QString, int>> {
  protected:
    // The parameter is applied before set_up_worked_project, so the project is set up with the
    // separator under test already in use.
    WorkedProjectTest() {
        use_separator(separator());
        run.worker_count = std::get<1>(GetParam());
        set_up_worked_project();
    }

    static QString separator() { return std::get<0>(GetParam()); }

    // A row of figures written with "." turned into the separator under test.
    QStringList figures(const QStringList& cells) const {
        QStringList local;
        // The cell is taken by value, so replace changes the copy and not the caller's list. Every
        // "." becomes the separator, including those inside "2:-7.14" and "-18.2%". Labels hold no
        // "." and pass through unchanged.
        for (QString cell : cells) local << cell.replace(QLatin1Char('.'), separator());
        return local;
    }
};

// The two List5 rows are the components with ids 12 and 24. Row 0 of FixedModsData holds the
// varied circumstance's name, and rows 1 and 2 hold its two values, whose ids are written between
// dashes. No message box is raised while the project is set up.
TEST_P(WorkedProjectTest, VariationRowsVaryTheChangedAdditiveOnly) {
    EXPECT_EQ(entries(project.List5), (Entries{{"Dairy cows: enteric fermentation", 12},
                                               {"Mineral fertiliser N: direct N2O", 24}}));
    EXPECT_EQ(project.FixedModsData.TextMatrix(0, 0),
              QStringLiteral("Methane-inhibiting feed additive"));
    EXPECT_EQ(project.FixedModsData.TextMatrix(1, 0), QStringLiteral("No additive"));
    EXPECT_EQ(project.FixedModsData.TextMatrix(2, 0), QStringLiteral("3-NOP (3-nitrooxypropanol)"));
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(1, 0), QStringLiteral("-1-"));
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(2, 0), QStringLiteral("-2-"));
    EXPECT_TRUE(dialogs.asked().empty());
}

// The history is cleared so that only this run's steps are counted. The maximum of 4 agrees with
// two List5 rows times the baseline and future passes. The bar steps from 0 to 4 and is hidden at
// the end. Afterwards, 3-NOP's row reads 0 in the cells that hold no figure, with 60 in column 2.
TEST_P(WorkedProjectTest, ProgressRunsOneStepPerRowAndPassAndEmptyCellsReadZero) {
    progress.history.clear();
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(progress.maxima[QStringLiteral("ProgressBar2")], 4);
    EXPECT_EQ(progress.history[QStringLiteral("ProgressBar2")], (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(progress.shown[QStringLiteral("ProgressBar2")]);
    EXPECT_EQ(row_cells(project.FixedModsData, 2),
              (QStringList{QStringLiteral("3-NOP (3-nitrooxypropanol)"), QStringLiteral("0"),
                           QStringLiteral("60"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_FALSE(run.running);
}

TEST_P(WorkedProjectTest, TotalGrid) {
    ASSERT_TRUE(calc_policy_impact(run));
    const Grid& g = project.PolicyRep1Grid;
    ASSERT_EQ(g.Rows(), 7);
    ASSERT_EQ(g.Cols(), 9);
    EXPECT_EQ(row_cells(g, 0),
              (QStringList{"", "tCO2", "tCH4", "tN2O", "tCO2e", "tCO2 Sequestration",
                           "Sequestration years", "Other impacts", "Data quality"}));
    EXPECT_EQ(row_cells(g, 1),
              figures({"Baseline", "0", "11.7", "0.1", "321.53", "0", "0", "2:-7.14", "3.33"}));
    EXPECT_EQ(row_cells(g, 2),
              figures({"Future", "0", "9.59", "0.08", "263.08", "0", "0", "2:-7.14", "3.33"}));
    EXPECT_EQ(row_cells(g, 3),
              figures({"Change", "0", "-2.11", "-0.02", "-58.46", "0", "0", "2:0", ""}));
    EXPECT_EQ(row_cells(g, 4), figures({"% Change", "", "-18%", "-20%", "-18.2%", "", "", "", ""}));
    EXPECT_EQ(row_cells(g, 5),
              figures({"% of agriculture EU27", "", "", "", "0%", "", "", "", ""}));
    EXPECT_EQ(row_cells(g, 6), figures({"% of Region", "", "", "", "-1.17%", "", "", "", ""}));
    EXPECT_EQ(texts(project.RefList), (std::vector<std::string>{"1", "2", "10", "11", "8"}));
}

// A project saved on a machine writing the other decimal mark keeps its data: 0.1E+03 and
// 0.4E+02 cows written with that mark total what 100 and 40 did.
TEST_P(WorkedProjectTest, DataSavedWithTheOtherDecimalMarkReadTheSame) {
    // other is the mark not under test, so each parameter reads data written in the opposite mark.
    const QString other = separator() == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("0") + other + QStringLiteral("1E+03"));
    project.FixedModsData.setTextMatrix(1, 2, QStringLiteral("0") + other + QStringLiteral("4E+02"));
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 1),
              figures({"Baseline", "0", "11.7", "0.1", "321.53", "0", "0", "2:-7.14", "3.33"}));
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 2),
              figures({"Future", "0", "9.59", "0.08", "263.08", "0", "0", "2:-7.14", "3.33"}));
}

// A component on a second row of the scenario's grid is one component still: the baseline's
// dairy cows give 11.7 tCH4, not twice that.
TEST_P(WorkedProjectTest, AComponentOnTwoRowsCountsOnce) {
    // The extra CompGridID row repeats component 12 under "-1-", the id of No additive. The
    // baseline row must come out as in TotalGrid.
    add_component(project.CompGridID, QStringLiteral("12"), QStringLiteral("-1-"),
                  QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(calc_policy_impact(run));
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 1),
              figures({"Baseline", "0", "11.7", "0.1", "321.53", "0", "0", "2:-7.14", "3.33"}));
}

// The future's CH4 splits into 4.68 under No additive and 4.91 under 3-NOP, adding to the total's
// 9.59, and 140.23 plus 122.85 gives 263.08. Each circumstance's 2:-3.57 adds to the total's
// 2:-7.14.
TEST_P(WorkedProjectTest, BreakdownByCircumstances) {
    ASSERT_TRUE(calc_policy_impact(run));
    const Grid& g = project.PolicyRep2Grid;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(row_cells(g, 0),
              (QStringList{"Circumstances", "Baseline / Future", "tCO2", "tCH4", "tN2O", "tCO2e",
                           "tCO2 Sequestration", "Sequestration years", "Other impacts",
                           "Data quality"}));
    EXPECT_EQ(row_cells(g, 1), figures({" Methane-inhibiting feed additive: No additive", "B", "0",
                                        "11.7", "0.1", "321.53", "0", "0", "2:-3.57", "3.67"}));
    EXPECT_EQ(row_cells(g, 2),
              figures({"", "F", "0", "4.68", "0.08", "140.23", "0", "0", "2:-3.57", "3.67"}));
    EXPECT_EQ(row_cells(g, 3),
              figures({" Methane-inhibiting feed additive: 3-NOP (3-nitrooxypropanol)", "B", "0",
                       "0", "0", "0", "0", "0", "2:-3.57", "3"}));
    EXPECT_EQ(row_cells(g, 4),
              figures({"", "F", "0", "4.91", "0", "122.85", "0", "0", "2:-3.57", "3"}));
}

// Dairy cows carry all the CH4 and no impact score; fertiliser carries all the N2O and the whole
// 2:-7.14 score.
TEST_P(WorkedProjectTest, BreakdownByComponent) {
    ASSERT_TRUE(calc_policy_impact(run));
    const Grid& g = project.PolicyRep3Grid;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Component"));
    EXPECT_EQ(row_cells(g, 1), figures({"Dairy cows: enteric fermentation", "B", "0", "11.7", "0",
                                        "292.5", "0", "0", "", "4"}));
    EXPECT_EQ(row_cells(g, 2), figures({"", "F", "0", "9.59", "0", "239.85", "0", "0", "", "4"}));
    EXPECT_EQ(row_cells(g, 3), figures({"Mineral fertiliser N: direct N2O", "B", "0", "0", "0.1",
                                        "29.03", "0", "0", "2:-7.14", "3"}));
    EXPECT_EQ(row_cells(g, 4),
              figures({"", "F", "0", "0", "0.08", "23.23", "0", "0", "2:-7.14", "3"}));
}

// Gives four fixtures per test: "." and "," each with one worker and with eight.
INSTANTIATE_TEST_SUITE_P(SeparatorsAndWorkers, WorkedProjectTest,
                         ::testing::Combine(::testing::Values(QStringLiteral("."),
                                                              QStringLiteral(",")),
                                            ::testing::Values(1, 8)));

}  // namespace
}  // namespace kestran::test
