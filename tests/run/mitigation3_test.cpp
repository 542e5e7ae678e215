#include "mitigation3.h"

#include <gtest/gtest.h>

#include <functional>

#include "assess_hub.h"
#include "database.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "selection_builder.h"

namespace kestran {
namespace {

struct TrialRow {
    QString modifiers, value, mitigation_id;
    bool operator==(const TrialRow&) const = default;
};

void PrintTo(const TrialRow& r, std::ostream* os) {
    *os << "{" << r.modifiers.toStdString() << " " << r.value.toStdString() << " "
        << r.mitigation_id.toStdString() << "}";
}

// Calc ID and Modifiers of the rows of one mitigation option.
std::vector<std::pair<QString, QString>> option_rows(const Grid& g, const QString& option) {
    std::vector<std::pair<QString, QString>> rows;
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, CalcCol::MitigationId) == option)
            rows.emplace_back(g.TextMatrix(r, CalcCol::CalcId),
                              g.TextMatrix(r, CalcCol::Modifiers));
    return rows;
}

std::vector<TrialRow> trial_rows(const Grid& g) {
    std::vector<TrialRow> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back({g.TextMatrix(r, CalcCol::Modifiers), g.TextMatrix(r, CalcCol::Value),
                        g.TextMatrix(r, CalcCol::MitigationId)});
    return rows;
}

// Cows fed grass (7) in cubicles (40); the search tries Feed 7, 8, 9 against Housing 40, 3.
class MitigationSearch : public testing::Test {
  protected:
    void SetUp() override {
        test::tick_sub_component(t.wizard, 1, 2);
        test::add_modifier(t.wizard, 1, {7, 8, 9}, {7});
        test::add_modifier(t.wizard, 2, {40, 3}, {40});
        test::set_quantity(t.wizard, t.state, 1, 10);
    }
    test::ResultsRun t{QLatin1Char('.'), QStringLiteral("search_fixture.sql")};
};

TEST_F(MitigationSearch, TriesEveryCombinationInOdometerOrderWithSortedKeysAndGaplessIds) {
    ASSERT_TRUE(assess_hub(t.run));
    // Maize in a straw yard (-3-8-) has no factor row: that trial gives no row and no ID.
    EXPECT_EQ(trial_rows(t.ctx.calc.MitiCalcsGrid),
              (std::vector<TrialRow>{{"-7-40-", "7.4", "1"},
                                     {"-3-7-", "7.03", "2"},
                                     {"-8-40-", "8.4", "3"},
                                     {"-9-40-", "9.4", "4"},
                                     {"-3-9-", "9.03", "5"}}));
    EXPECT_EQ(t.state.calc_count, 5);
    EXPECT_EQ(t.ctx.miti.MitiGridDisplay.Rows(), 6);
    // The ranking ends with the option that lowers emissions most: grass in a straw yard.
    ASSERT_EQ(t.ctx.miti.MitiPotGrid.Rows(), 6);
    EXPECT_EQ(t.ctx.miti.MitiPotGrid.TextMatrix(5, MitiPotCol::Potential), "7.03");
    EXPECT_EQ(t.ctx.miti.MitiPotGrid.TextMatrix(5, MitiPotCol::Reduction),
              "-5");  // 100 x (7.03 - 7.4) / 7.4
    EXPECT_EQ(t.ctx.miti.MitiPotGrid.TextMatrix(5, MitiPotCol::ShareOfTotal),
              "5");  // 100 x (7.4 - 7.03) / farm total 7.4
    EXPECT_EQ(t.ctx.miti.MitiPotGrid.TextMatrix(1, MitiPotCol::Potential), "9.4");
}

// A run without the search keeps every grid of the last search, so the parents' potentials
// still agree with the options the report lists: grass in a straw yard lowers the farm's 7.4 by
// at most 0.37, 5 % (see the test above), and the other options by less than 1 %, before and
// after.
TEST_F(MitigationSearch, ARunWithoutTheSearchKeepsTheLastSearchsGrids) {
    ASSERT_TRUE(assess_hub(t.run));
    const RunContext searched = t.ctx;
    const QString potential =
        t.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::MitigationPotential);
    EXPECT_EQ(potential, "<1%-5%");
    t.wizard.check7 = 1;
    ASSERT_TRUE(assess_hub(t.run));
    for (const auto grid : {&MitigationGrids::MitiGridDisplay, &MitigationGrids::MitiGridID,
                            &MitigationGrids::MitiPotGrid, &MitigationGrids::ModMitiGridDisplay,
                            &MitigationGrids::ModMitiGridID, &MitigationGrids::ModPotGrid,
                            &MitigationGrids::MitPotMain, &MitigationGrids::QuantMitGrid}) {
        EXPECT_EQ(test::grid_cells(t.ctx.miti.*grid), test::grid_cells(searched.miti.*grid));
        EXPECT_GT((t.ctx.miti.*grid).Rows(), 1);
    }
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::MitigationPotential),
              potential);
}

// A run without the search on a farm changed since the search (its quantity, a class, a warming
// potential) keeps none of the search's options: they were worked from another farm and would be
// shown, counted in the parents' potentials and saved beside this one's figures. 20 cows fed grass
// in cubicles give 2 x 7.4 = 14.8; 10 fed maize in cubicles 8.4 (the search's trial -8-40-).
TEST_F(MitigationSearch, ARunWithoutTheSearchOnAChangedFarmLeavesNoOptions) {
    const struct {
        const char* what;
        std::function<void(test::ResultsRun&)> change;
        double total;  // -1: not worked out here
    } cases[] = {
        {"another quantity",
         [](test::ResultsRun& r) { test::set_quantity(r.wizard, r.state, 1, 20); }, 14.8},
        {"another class",
         [](test::ResultsRun& r) {
             r.wizard.tree3.node(2).Checked = false;  // grass
             r.wizard.tree3.node(3).Checked = true;   // maize
         },
         8.4},
        {"another warming potential", [](test::ResultsRun& r) { r.state.ch4_gwp += 3; }, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ResultsRun run{QLatin1Char('.'), QStringLiteral("search_fixture.sql")};
        test::tick_sub_component(run.wizard, 1, 2);
        test::add_modifier(run.wizard, 1, {7, 8, 9}, {7});
        test::add_modifier(run.wizard, 2, {40, 3}, {40});
        test::set_quantity(run.wizard, run.state, 1, 10);
        ASSERT_TRUE(assess_hub(run.run));
        ASSERT_GT(run.ctx.miti.MitPotMain.Rows(), 1);
        c.change(run);
        run.wizard.check7 = 1;
        ASSERT_TRUE(assess_hub(run.run));
        for (const auto grid : {&MitigationGrids::MitiGridDisplay, &MitigationGrids::MitiGridID,
                                &MitigationGrids::MitiPotGrid, &MitigationGrids::ModMitiGridDisplay,
                                &MitigationGrids::ModMitiGridID, &MitigationGrids::ModPotGrid,
                                &MitigationGrids::MitPotMain, &MitigationGrids::QuantMitGrid})
            EXPECT_EQ((run.ctx.miti.*grid).Rows(), 1);
        EXPECT_EQ(run.ctx.miti.MitPotMain.TextMatrix(0, MitPotMainCol::Modification),
                  "Modification");
        EXPECT_FALSE(run.ctx.options_calculated);
        EXPECT_EQ(run.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::MitigationPotential),
                  "0%");
        if (c.total >= 0) {
            EXPECT_NEAR(run.state.current_total_emissions, c.total, 1e-9);
        }
    }
}

// A calculation that reads no factor row shows the modifiers of the row read before it in the
// same run; a run's first calculation shows none, whatever an earlier run or its search read.
TEST_F(MitigationSearch, TheFirstCalculationOfARunShowsNoModifiersOfAnEarlierRun) {
    ASSERT_TRUE(assess_hub(t.run));
    t.core_db.exec(
        QStringLiteral("DELETE FROM [Calculations];"
                       "INSERT INTO [Calculations] VALUES (2, 2, 0, 5, 0, '~1~*2', 'Energy', 0, 5),"
                       "(1, 2, 0, 1, 0, '~1~*CO2', 'Carbon dioxide', 0, 2),"
                       "(3, 2, 0, 5, 0, '~1~*3', 'More energy', 0, 5);"));
    ASSERT_TRUE(assess_hub(t.run));
    const Grid& calcs = t.ctx.calc.FarmCalsGrid;
    ASSERT_EQ(calcs.Rows(), 4);
    EXPECT_EQ(calcs.TextMatrix(1, CalcCol::Modifiers), "");
    EXPECT_EQ(calcs.TextMatrix(2, CalcCol::Modifiers), "-7-40-");
    EXPECT_EQ(calcs.TextMatrix(3, CalcCol::Modifiers), "-7-40-");
}

TEST_F(MitigationSearch, AModifierHeldFixedOnStepFiveKeepsTheFarmsClassInEveryTrial) {
    t.wizard.list5.AddItem(QStringLiteral("Housing"));
    t.wizard.list5.setItemData(0, 2);
    t.wizard.list5.setSelected(0, false);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(trial_rows(t.ctx.calc.MitiCalcsGrid),
              (std::vector<TrialRow>{
                  {"-7-40-", "7.4", "1"}, {"-8-40-", "8.4", "2"}, {"-9-40-", "9.4", "3"}}));
}

TEST_F(MitigationSearch, AComponentLeftOutOnStepFiveIsNotSearched) {
    t.wizard.list_view1.Add(QStringLiteral("Cows"), {"7.4", "7.03", "0.37", "5", "2"}, false);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.ctx.calc.MitiCalcsGrid.Rows(), 1);
    EXPECT_EQ(t.state.calc_count, 0);
}

// The search is handed the component's classes directly: Feed (7), a class no modifier knows
// (999, whose level has no candidates and ends the nesting), Housing held fixed (40).
TEST_F(MitigationSearch, AFixedClassAfterAnEmptyLevelStaysInEveryTrial) {
    t.wizard.list5.AddItem(QStringLiteral("Housing"));
    t.wizard.list5.setItemData(0, 2);
    t.state.data_values[1] = 10;
    set_up_with_headers(t.ctx.comp.CompGridID, 11, titles::CompGridID);
    set_up_with_headers(t.ctx.comp.CompGridDisplay, 12, titles::CompGridDisplay);
    append_row(t.ctx.comp.CompGridID);
    append_row(t.ctx.comp.CompGridDisplay);
    t.ctx.comp.CompGridID.setTextMatrix(1, CompIdCol::CompId, QStringLiteral("2"));
    t.ctx.comp.CompGridID.setTextMatrix(1, CompIdCol::Modifiers, QStringLiteral("7-999-40"));
    t.ctx.comp.CompGridDisplay.setTextMatrix(1, ResultCol::CO2e, QStringLiteral("7.4"));
    mitigation3(t.run);
    EXPECT_EQ(trial_rows(t.ctx.calc.MitiCalcsGrid),
              (std::vector<TrialRow>{
                  {"-7-40-", "7.4", "1"}, {"-8-40-", "8.4", "2"}, {"-9-40-", "9.4", "3"}}));
}

TEST_F(MitigationSearch, AComponentOfMoreThanTwelveModifiersIsNamedInsteadOfSearched) {
    QStringList classes;
    for (int m = 10; m < 23; ++m) {
        t.core_db.exec(
            QStringLiteral(
                "INSERT INTO [Modifiers] VALUES (%1, 'Lever %1', 2, 2);"
                "INSERT INTO [Modifier Classes] VALUES (%2, 'Option %2', %1, 2, '0', '0');")
                .arg(m)
                .arg(m * 10));
        classes << QString::number(m * 10);
    }
    set_up_with_headers(t.ctx.comp.CompGridID, 11, titles::CompGridID);
    set_up_with_headers(t.ctx.comp.CompGridDisplay, 12, titles::CompGridDisplay);
    append_row(t.ctx.comp.CompGridID);
    append_row(t.ctx.comp.CompGridDisplay);
    t.ctx.comp.CompGridID.setTextMatrix(1, CompIdCol::CompId, QStringLiteral("2"));
    t.ctx.comp.CompGridID.setTextMatrix(1, CompIdCol::Modifiers, classes.join(QLatin1Char('-')));
    t.dialogs.answer_msgbox(msgbox::OK);
    mitigation3(t.run);
    EXPECT_EQ(t.state.calc_count, 0);
    ASSERT_EQ(t.dialogs.asked().size(), 1u);
    EXPECT_TRUE(t.dialogs.asked()[0].prompt.endsWith(QStringLiteral("Cows")));
}

TEST(MitigationSearchKeys, AComponentWithoutClassesGetsOneTrialWithEmptyKeys) {
    test::ResultsRun t;
    test::tick_sub_component(t.wizard, 3, 4);
    test::set_quantity(t.wizard, t.state, 7, 1000);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.state.calc_count, 1);
    // Both calculations find the component's factor row under the empty key.
    using Rows = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(option_rows(t.ctx.calc.MitiCalcsGrid, QStringLiteral("1")),
              (Rows{{"15", ""}, {"16", ""}}));
}

// Fertiliser rate (30, 31) occurs in three factor tables for winter wheat, soil type (60, fixed)
// in Emissions only: each key holds only the classes its table knows.
TEST(MitigationSearchKeys, AClassEntersOnlyTheKeysOfTheTablesThatKnowIt) {
    test::ResultsRun t;
    test::tick_sub_component(t.wizard, 2, 8);
    test::add_modifier(t.wizard, 3, {30, 31}, {30});
    test::add_modifier(t.wizard, 6, {60, 61}, {60});
    test::set_quantity(t.wizard, t.state, 5, 20);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.state.calc_count, 2);
    // Each calculation of the second trial shows the row its table's key found; the score of
    // the second impact category has no data under -31- and gives no row.
    using Rows = std::vector<std::pair<QString, QString>>;
    EXPECT_EQ(option_rows(t.ctx.calc.MitiCalcsGrid, QStringLiteral("2")),
              (Rows{{"10", "-31-60-"}, {"11", "-31-60-"}, {"12", "-31-"}, {"13", "-31-"}}));
}

// A run asks for the core's lookup tables once, with its core data, however many trials, rows
// and grids it names; components renamed between two runs are named so by the next run's
// results, and by their old names nowhere.
TEST_F(MitigationSearch, ARunAsksForTheLookupsOnceAndTheNextReadsAChangedCoreWhole) {
    const auto run = [&] {
        const long long asked_before = core_lookup_tables_asks();
        ASSERT_TRUE(assess_hub(t.run));
        EXPECT_EQ(t.state.calc_count, 5);
        EXPECT_EQ(core_lookup_tables_asks() - asked_before, 1);
    };
    const auto names_in = [&](const Grid& grid, int col, const QString& name) {
        int count = 0;
        for (int r = 1; r < grid.Rows(); ++r)
            if (grid.TextMatrix(r, col).startsWith(name)) ++count;
        return count;
    };
    run();
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::Name), "Herd");
    EXPECT_EQ(names_in(t.ctx.comp.CompGridDisplay, ResultCol::Name, "Cows"), 1);

    Database::open(t.state.core_db_path)
        .exec_script(QStringLiteral(
            "UPDATE [Components] SET [Component Name] = 'Milking herd' WHERE [Component ID] = 1;"
            "UPDATE [Components] SET [Component Name] = 'Dairy cows' WHERE [Component ID] = 2"));
    run();
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::Name), "Milking herd");
    EXPECT_EQ(names_in(t.ctx.comp.CompGridDisplay, ResultCol::Name, "Dairy cows"), 1);
    EXPECT_EQ(names_in(t.ctx.comp.CompGridDisplay, ResultCol::Name, "Cows"), 0);
}

}  // namespace
}  // namespace kestran
