/*
 * Tests mitigate_by_quant, which rates one unit of each wizard quantity against the farm's
 * results. The fixture writes rows to [Farm Results] in the workspace database and rows to the
 * wizard's quantity grid, runs the routine and reads QuantMitGrid, one row per quantity below a
 * title row. Cases cover the per-unit reduction, the share of the farm total, sequestration and
 * other impacts for ordinary and percentage quantities, negative and zero quantities, components
 * without results, components sharing a quantity, row order and the locale's decimal separator.
 */
#include "quantity_mitigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "database.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "wizard_selection.h"

namespace kestran {
namespace {

// One [Farm Results] row; impacts are category:score pairs separated by ';', and sequestration
// defaults to "0".
struct FarmResult {
    int comp;
    QString tco2e;
    QString seq = QStringLiteral("0");
    QString impacts = {};
};

// Fixture links of [Data-Comp-Calcs]: data item 5 (wheat area) to component 8, 45 (grazing
// share, a percentage for component 7) and 8 to 7, 7 to 4, 9 to 9.
class QuantityMitigationTest : public ::testing::Test {
  protected:
    // sep is the decimal separator the run parses and writes with; QuantityCommaTest passes a
    // comma.
    explicit QuantityMitigationTest(QChar sep = QLatin1Char('.')) : t(sep) {}

    void add_results(const std::vector<FarmResult>& results) {
        Database db = Database::open(t.state.workspace_db_path);
        for (const FarmResult& r : results)
            db.execute(
                QStringLiteral(
                    "INSERT INTO [Farm Results] ([Comp ID], [tCO2e], [tCO2 seq], [Other impacts]) "
                    "VALUES (?, ?, ?, ?)"),
                {r.comp, r.tco2e, r.seq, r.impacts});
    }
    // Appends below the last row; the units column is always "units", which the result grid does
    // not echo.
    void add_quantity(const QString& text, const QString& quantity, int data_id) {
        Grid& g = t.wizard.quantities;
        const int row = g.Rows();
        g.setRows(row + 1);
        g.setTextMatrix(row, WizardSelection::QuantityCol::Item, text);
        g.setTextMatrix(row, WizardSelection::QuantityCol::Data, quantity);
        g.setTextMatrix(row, WizardSelection::QuantityCol::Units, QStringLiteral("units"));
        g.setTextMatrix(row, WizardSelection::QuantityCol::DataItemId, QString::number(data_id));
    }
    const Grid& grid() const { return t.ctx.miti.QuantMitGrid; }

    test::ResultsRun t;
};

struct UnitCase {
    const char* name;
    int data_id;
    const char* quantity;
    std::vector<FarmResult> results;
    const char* reduction;
    const char* share;
    const char* sequestration;
    const char* impacts;
};

class PerUnitTest : public QuantityMitigationTest,
                    public ::testing::WithParamInterface<UnitCase> {};

// One quantity yields exactly one row below the titles.
TEST_P(PerUnitTest, RatesOneUnitOfTheQuantity) {
    add_results(GetParam().results);
    add_quantity(QStringLiteral("item"), GetParam().quantity, GetParam().data_id);
    mitigate_by_quant(t.run);
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ReductionPerUnit), GetParam().reduction);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ShareOfTotal), GetParam().share);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::SequestrationPerUnit), GetParam().sequestration);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::OtherImpacts), GetParam().impacts);
}

// Ordinary: 10 t over 50 units is 0.2, 0.2 of the farm's 40 t is 0.5 %, and 5 / 50 = 0.1. A
// percentage divides sequestration and impacts by 100 minus it: 4 / 40 = 0.1, 4 / 1 = 4, 4 / -20 =
// -0.2. A share of 20 / 10 = 200 % is capped at 100, and a farm total of -4 gives share 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PerUnitTest,
    ::testing::Values(
        UnitCase{
            "Ordinary", 5, "50", {{8, "10", "5", "1:2"}, {4, "30"}}, "0.2", "0.5", "0.1", "1:0.04"},
        UnitCase{"PercentageFollowsHundredMinusIt",
                 45,
                 "60",
                 {{7, "8", "4", "1:2"}},
                 "-0.2",
                 "-2.5",
                 "0.1",
                 "1:0.05"},
        UnitCase{"PercentageOfHundredDividesByOne",
                 45,
                 "100",
                 {{7, "8", "4", "1:2"}},
                 "0",
                 "0",
                 "4",
                 "1:2"},
        UnitCase{"PercentageAboveHundred",
                 45,
                 "120",
                 {{7, "8", "4", "1:2"}},
                 "0",
                 "0",
                 "-0.2",
                 "1:-0.1"},
        UnitCase{"NegativeQuantity", 5, "-5", {{8, "10", "10", "1:5"}}, "0", "0", "-2", "1:-1"},
        UnitCase{"FarmTotalNotAboveZero", 5, "10", {{8, "-4"}}, "-0.4", "0", "0", ""},
        UnitCase{"ShareCappedAtTheWholeFarm", 5, "0.5", {{8, "10"}}, "20", "100", "0", ""},
        UnitCase{"ComponentNotInTheResults", 9, "12", {{8, "10", "5", "1:2"}}, "0", "0", "0", ""},
        // Per litre of diesel: 2.68 t / 1000 = 0.00268, a share of 0.00268 / (2.68 + 30) x 100
        // = 0.0082007 % of the farm and 0.5 / 1000 = 0.0005 t sequestered, none shown as 0.
        UnitCase{"SmallFiguresKeepThreeDigits",
                 5,
                 "1000",
                 {{8, "2.68", "0.5"}, {4, "30"}},
                 "0.00268",
                 "0.0082",
                 "0.0005",
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Data item 5 now feeds components 8 and 5: (2 + 6) / 4 = 2 per unit, (1 + 3) / 4 = 1 sequestered,
// and the impacts of each category add before dividing: (4 + 2) / 4 = 1.5 and 8 / 4 = 2.
TEST_F(QuantityMitigationTest, ComponentsSharingAQuantityAddUp) {
    t.core_db.exec(QStringLiteral("INSERT INTO [Data-Comp-Calcs] VALUES (5, 5)"));
    add_results({{8, "2", "1", "1:4;2:8"}, {5, "6", "3", "1:2"}});
    add_quantity(QStringLiteral("Area of winter wheat"), QStringLiteral("4"), 5);
    mitigate_by_quant(t.run);
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ReductionPerUnit), "2");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::SequestrationPerUnit), "1");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::OtherImpacts), "2:2;1:1.5");
}

// The zero quantity and the item linked to no component get no row, so three remain, ordered by
// share: -2.5, then 0 for the hedgerow, whose component has no result, then 1 for wheat (10 / 25 =
// 0.4, 0.4 of 40 t). Units and the last column come from elsewhere than the wizard grid.
TEST_F(QuantityMitigationTest, RowsOnlyForUsedNonZeroQuantitiesSortedByShare) {
    add_results({{8, "10"}, {7, "30"}});
    add_quantity(QStringLiteral("Area of winter wheat"), QStringLiteral("25"), 5);
    add_quantity(QStringLiteral("Cows"), QStringLiteral("0"), 1);
    add_quantity(QStringLiteral("Unused"), QStringLiteral("3"), 6);
    add_quantity(QStringLiteral("Hedgerow length"), QStringLiteral("12"), 9);
    add_quantity(QStringLiteral("Share of the year spent grazing"), QStringLiteral("70"), 45);
    mitigate_by_quant(t.run);

    ASSERT_EQ(grid().Rows(), 4);
    ASSERT_EQ(grid().Cols(), 8);
    for (int c = 0; c < QuantMitCol::Count; ++c)
        EXPECT_EQ(grid().TextMatrix(0, c), titles::QuantMitGrid[c]);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::Item), "Share of the year spent grazing");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ShareOfTotal),
              "-2.5");  // -30/30 of a farm total of 40
    EXPECT_EQ(grid().TextMatrix(2, QuantMitCol::Item), "Hedgerow length");
    const QStringList hedgerow{"Hedgerow length", "12", "0", "kilometre", "0", "0", "", "Unknown"};
    for (int c = 0; c < QuantMitCol::Count; ++c)
        EXPECT_EQ(grid().TextMatrix(2, c), hedgerow[c]) << c;
    const QStringList wheat{"Area of winter wheat", "25", "0.4", "hectare", "1", "0", "",
                            "Less grain is sold"};
    for (int c = 0; c < QuantMitCol::Count; ++c) EXPECT_EQ(grid().TextMatrix(3, c), wheat[c]) << c;
}

class QuantityCommaTest : public QuantityMitigationTest {
  protected:
    QuantityCommaTest() : QuantityMitigationTest(QLatin1Char(',')) {}
};

// "2,5" reads as 2.5, so 2.5 / 2.5 = 1 per unit, 1 of a 10 t total is 10 %, and 0.5 / 2.5 is
// written back as "0,2"; the quantity is echoed as typed.
TEST_F(QuantityCommaTest, QuantitiesAndResultsUseTheLocalesSeparator) {
    add_results({{8, "2,5", "0,5"}, {4, "7,5"}});
    add_quantity(QStringLiteral("Area of winter wheat"), QStringLiteral("2,5"), 5);
    mitigate_by_quant(t.run);
    ASSERT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::Quantity), "2,5");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ReductionPerUnit), "1");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::ShareOfTotal), "10");
    EXPECT_EQ(grid().TextMatrix(1, QuantMitCol::SequestrationPerUnit), "0,2");
}

}  // namespace
}  // namespace kestran
