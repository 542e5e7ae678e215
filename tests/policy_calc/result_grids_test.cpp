/*
 * Tests for how calculated rows are summed into the results grids, the reference list, the totals
 * grid (PolicyRep1Grid) and the two breakdown grids. Every test runs once with "." and once with
 * "," as the decimal separator. The fixture applies the separator, and local() turns expected
 * texts into that form. totals() runs the report 1 hub on a baseline and a future set of rows and
 * fills PolicyRep1Grid, and cell() reads from it.
 */
#include "result_grids.h"

#include <gtest/gtest.h>

#include "policy_calc_fixture.h"
#include "result_fold.h"

namespace kestran::test {
namespace {

// Builds a row with defaults of component 12 and fixed-modifier row 1, with no impact category and
// no references, so each test sets only the fields it checks.
PolicyCalcRow calc_row(int value_id, double value, double quality = 0, int component = 12,
                       int fixed_mod_row = 1, std::optional<int> category = std::nullopt,
                       const QString& references = {}) {
    PolicyCalcRow row;
    row.component_id = component;
    row.value_id = value_id;
    row.value = value;
    row.quality = quality;
    row.fixed_mod_row = fixed_mod_row;
    row.impact_category = category;
    row.references = references;
    return row;
}

// An impact score is a row with value id 9 that carries a category.
PolicyCalcRow score(int category, double value) { return calc_row(9, value, 0, 12, 1, category); }

class ResultGridsTest : public PolicyCalcTest, public ::testing::WithParamInterface<QString> {
  protected:
    ResultGridsTest() { use_separator(GetParam()); }

    // Replaces every '.', so it is given only texts whose dots are decimal points: "0.01" becomes
    // "0,01" under the comma separator.
    QString local(QString text) const { return text.replace(QLatin1Char('.'), GetParam()); }
    QStringList local(const QStringList& cells) const {
        QStringList out;
        for (const QString& cell : cells) out << local(cell);
        return out;
    }
    void totals(const PolicyCalcRows& baseline, const PolicyCalcRows& future) {
        policy_calc_report1_hub(project, baseline, future, state);
    }
    QString cell(int row, int col) const { return project.PolicyRep1Grid.TextMatrix(row, col); }
};

// An empty fold still writes 0 in the numeric columns and leaves columns 0 and 7 empty. A methane
// row (id 3) of 2 shows 2 in column 2 and 50 in column 4, which is 25 times as much.
TEST_P(ResultGridsTest, FoldsOfNoRowsAndOfMethane) {
    Grid grid(2, 9);
    fold_rows({}, state.gwp(), 0, 0).write(grid, 1, 0, state.decimal_char());
    EXPECT_EQ(row_cells(grid, 1), (QStringList{"", "0", "0", "0", "0", "0", "0", "", "0"}));
    fold_rows({calc_row(3, 2)}, state.gwp(), 0, 0).write(grid, 1, 0, state.decimal_char());
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("2"));
    EXPECT_EQ(grid.TextMatrix(1, 4), QStringLiteral("50"));
}

TEST_P(ResultGridsTest, FoldQualityImpactsAndFilters) {
    const Gwp gwp = state.gwp();
    // Quality is averaged over the rows: (4 + 2) / 2 = 3.
    EXPECT_EQ(fold_rows({calc_row(2, 1, 4), calc_row(5, 1, 2)}, gwp, 0, 0).quality(), 3);
    const PolicyCalcRows impacts{score(3, 1), score(3, -2.5), score(12, 0.5), score(3, 1)};
    // Scores are summed per category: category 3 gives 1 - 2.5 + 1 = -0.5, and category 12 gives
    // 0.5.
    EXPECT_EQ(fold_rows(impacts, gwp, 0, 0).impacts_text(state.decimal_char()),
              local(QStringLiteral("12:0.5;3:-0.5")));
    // A score with no category is listed under category 0.
    EXPECT_EQ(fold_rows({calc_row(9, 2, 0, 12, 1)}, gwp, 0, 0).impacts_text(state.decimal_char()),
              QStringLiteral("0:2"));
    const PolicyCalcRows mixed{calc_row(2, 1, 0, 7, 1), calc_row(2, 2, 0, 8, 2),
                               calc_row(2, 4, 0, 7, 2)};
    // The mixed rows sum to 1 + 2 + 4 = 7. Filters of 0 or -1 keep every row. Component 7 alone
    // keeps 1 + 4 = 5, and component 7 on fixed-modifier row 2 keeps 4.
    EXPECT_EQ(fold_rows(mixed, gwp, 0, 0).co2, 7);
    EXPECT_EQ(fold_rows(mixed, gwp, -1, -1).co2, 7);
    EXPECT_EQ(fold_rows(mixed, gwp, 7, 0).co2, 5);
    EXPECT_EQ(fold_rows(mixed, gwp, 7, 2).co2, 4);
}

TEST_P(ResultGridsTest, ReferenceListKeepsFirstAppearance) {
    ListModel list;
    // Duplicates are dropped and first-appearance order is kept. Each call replaces the list, and
    // a null string leaves it empty. In the second call, "12.0", the blank entry and "x" all leave
    // only "12".
    SortRefList(QStringLiteral("4, 7, 7, 9"), list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"4", "7", "9"}));
    SortRefList(QStringLiteral("12, 12.0, , x"), list);
    EXPECT_EQ(texts(list), (std::vector<std::string>{"12"}));
    SortRefList(QString(), list);
    EXPECT_EQ(list.ListCount(), 0);
}

TEST_P(ResultGridsTest, TotalsRoundHalfToEvenAndPercentUsesUnroundedFigures) {
    // Half-to-even rounding makes 12.5 show as 12 and 13.5 as 14. The percentage comes from the
    // unrounded values: (0.006 - 0.004) / 0.004 = 50%, even though both rounded changes read 0.
    totals({calc_row(2, 0.004), calc_row(8, 12.5)}, {calc_row(2, 0.006), calc_row(8, 13.5)});
    EXPECT_EQ(cell(1, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(2, 1), local(QStringLiteral("0.01")));
    EXPECT_EQ(cell(3, 1), QStringLiteral("0"));
    EXPECT_EQ(cell(4, 1), QStringLiteral("50%"));
    EXPECT_EQ(cell(1, 6), QStringLiteral("12"));
    EXPECT_EQ(cell(2, 6), QStringLiteral("14"));
    EXPECT_EQ(cell(3, 6), QStringLiteral("0"));
    EXPECT_EQ(cell(3, 8), QString());
    // The grid has a header, Baseline, Future, Change and % Change rows.
    EXPECT_EQ(project.PolicyRep1Grid.Rows(), 5);
}

TEST_P(ResultGridsTest, ChangePercentagesAndNormalisationFactors) {
    totals({calc_row(2, 100), calc_row(3, 0), calc_row(4, -3), calc_row(6, 25)},
           {calc_row(2, 80), calc_row(3, 5), calc_row(4, 1)});
    // Value id 2 falls from 100 to 80, which is a change of -20 and -20%.
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 3),
              (QStringList{"Change", "-20", "5", "4", "1272", "0", "0", "", ""}));
    // Baselines of 0 and below leave their percentages empty.
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 4),
              (QStringList{"% Change", "-20%", "", "", "", "", "", "", ""}));

    Grid& factors = project.MSFlexGrid3;
    set_norm_factor_header(factors);
    factors.setRows(6);
    const char* const titles[] = {"National", "Sector", "Negative", "Typed", "Unticked"};
    const char* const values[] = {"1000", "0", "-0.5", "abc", "10"};
    // Only the first four factors are ticked. The unticked one adds no row, so the grid grows from
    // 5 rows to 9.
    for (int r = 1; r <= 5; ++r) {
        if (r < 5) set_tick(factors, r, 0);
        factors.setTextMatrix(r, 1, QString::fromLatin1(titles[r - 1]));
        factors.setTextMatrix(r, 2, local(QString::fromLatin1(values[r - 1])));
    }
    totals({calc_row(6, 25)}, {});
    ASSERT_EQ(project.PolicyRep1Grid.Rows(), 9);
    // Each ticked factor's row gives the column 4 change as a share of that factor, -2.5% of 1000.
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 5),
              (QStringList{"% of National", "", "", "", local("-2.5%"), "", "", "", ""}));
    // No share of 0 or of less can be given: the cell stays empty, never divided by.
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 6),
              (QStringList{"% of Sector", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(row_cells(project.PolicyRep1Grid, 7),
              (QStringList{"% of Negative", "", "", "", "", "", "", "", ""}));
    // A value that cannot be read is named in its cell.
    EXPECT_EQ(cell(8, 4), kUnreadableFactorText.arg("abc"));
}

TEST_P(ResultGridsTest, ImpactChangesCoverBothScenariosCategories) {
    // Categories from both scenarios appear, baseline first: 3 goes from 3 to 0 (-3), 5 is
    // unchanged (0), and 2 appears only in the future (+2).
    totals({score(3, 3), score(5, 1)}, {score(5, 1), score(2, 2)});
    EXPECT_EQ(cell(3, 7), QStringLiteral("3:-3;5:0;2:2"));
    totals({}, {});
    EXPECT_EQ(cell(3, 7), QString());
}

TEST_P(ResultGridsTest, BreakdownRoundingAndLabels) {
    project.FixedModsData.setRows(3);
    project.FixedModsDataID.setRows(3);
    project.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-1-10-1-"));
    project.List5.AddItem(QStringLiteral("Cows"));
    project.List5.setItemData(0, 12);
    project.List5.AddItem(QStringLiteral("Nothing"));
    project.List5.setItemData(1, 99);
    const PolicyCalcRows baseline{calc_row(2, 0.125), calc_row(3, 0.375), calc_row(8, 2.5),
                                  calc_row(2, 1, 0, 12, 2)};
    // In the breakdown by circumstance, each fixed-modifier row gives a B row and then an F row.
    // Values round half to even: 0.125 shows 0.12 and 0.375 shows 0.38.
    policy_calc_report2_hub(project, baseline, {}, state, *state.core_lookup_tables());
    const Grid& g = project.PolicyRep2Grid;
    ASSERT_EQ(g.Rows(), 5);
    EXPECT_EQ(row_cells(g, 1),
              local({" Methane-inhibiting feed additive: No additive Nitrification inhibitor: "
                     "Nitrification inhibitor (DCD or DMPP)",
                     "B", "0.12", "0.38", "0", "9.5", "0", "2", "", "0"}));
    EXPECT_EQ(row_cells(g, 2), (QStringList{"", "F", "0", "0", "0", "0", "0", "0", "", "0"}));
    EXPECT_EQ(g.TextMatrix(3, 0), QString());
    EXPECT_EQ(g.TextMatrix(3, 2), QStringLiteral("1"));

    policy_calc_report3_hub(project, baseline, {}, state);
    const Grid& c = project.PolicyRep3Grid;
    ASSERT_EQ(c.Rows(), 5);
    // The breakdown by component sums both circumstances of component 12: 0.125 + 1 = 1.125, which
    // shows 1.12. Item 99 has no rows, so it gets a zero row.
    EXPECT_EQ(c.TextMatrix(1, 2), local(QStringLiteral("1.12")));
    EXPECT_EQ(row_cells(c, 3),
              (QStringList{"Nothing", "B", "0", "0", "0", "0", "0", "0", "", "0"}));
}

// Both separators are tried, so every local() expectation is checked in both forms.
INSTANTIATE_TEST_SUITE_P(Separators, ResultGridsTest,
                         ::testing::Values(QStringLiteral("."), QStringLiteral(",")));

}  // namespace
}  // namespace kestran::test
