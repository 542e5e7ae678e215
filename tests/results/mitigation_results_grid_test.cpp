#include "mitigation_results_grid.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <utility>
#include <vector>

#include "calc_records.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "workspace_tables.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

class MitigationResultsGrid : public testing::TestWithParam<char> {
  protected:
    MitigationResultsGrid() {
        set_up_with_headers(r.ctx.calc.MitiCalcsGrid, 12, titles::MitiCalcsGrid);
        set_up_with_headers(r.ctx.miti.MitiGridDisplay, 12, titles::CompGridDisplay);
        set_up_with_headers(r.ctx.miti.MitiGridID, 11, titles::MitiGridID);
    }
    // A row of MitiCalcsGrid as the trial recalculation appends it.
    void add_calc(int option, int comp_id, int value_id, double value, const QString& modifiers,
                  const QString& quality, const QString& impact_cat = "0") {
        Grid& g = r.ctx.calc.MitiCalcsGrid;
        const int row = append_row(g);
        g.setTextMatrix(row, CalcCol::CompId, QString::number(comp_id));
        g.setTextMatrix(row, CalcCol::CalcId, QString::number(row));
        g.setTextMatrix(row, CalcCol::ImpactCat, impact_cat);
        g.setTextMatrix(row, CalcCol::Modifiers, modifiers);
        g.setTextMatrix(row, CalcCol::ValueId, QString::number(value_id));
        g.setTextMatrix(row, CalcCol::Value, r.num(value));
        g.setTextMatrix(row, CalcCol::DataQuality, quality);
        g.setTextMatrix(row, CalcCol::MitigationId, QString::number(option));
    }
    void build(int options) {
        r.state.calc_count = options;
        save_miti_calcs(r.run);
        build_mitigation_results_grid(r.run);
    }

    ResultsRun r{QLatin1Char(GetParam())};
};

// Records of three options stored out of option order: each row n still sums option n alone,
// in the order its records were stored.
TEST_P(MitigationResultsGrid, OneRowPerOptionInOptionOrder) {
    add_calc(2, 5, kValueCO2, 1.23456, "-11-", "3");
    add_calc(1, 8, kValueCO2, 0.25, "-30-60-", "2");
    add_calc(1, 8, kValueN2O, 0.001, "-30-60-", "3");
    add_calc(1, 8, kValueSequestration, 1.23456, "-30-", "");
    add_calc(3, 7, 11, 100, "", r.num(4.5));
    add_calc(1, 8, kValueYears, 20, "", "2");
    add_calc(1, 8, kValueYears, 20, "", "2");
    add_calc(1, 8, kValueOtherImpact, -3, "-31-", "2", "1");
    add_calc(1, 8, kValueOtherImpact, 1, "-31-", "2", "2");
    add_calc(1, 8, kValueOtherImpact, 1, "-31-", "1", "1");
    add_calc(1, 8, kValueEconomics, 3.5, "", "1");
    add_calc(1, 8, kValueEnergy, 100.5, "", "1");
    add_calc(2, 5, kValueCH4, 0.0004, "-11-", "3");
    build(3);

    const auto n = [&](double v) { return r.num(v); };
    const Grid& display = r.ctx.miti.MitiGridDisplay;
    const Grid& ids = r.ctx.miti.MitiGridID;
    ASSERT_EQ(display.Rows(), 4);
    ASSERT_EQ(ids.Rows(), 4);
    // Years are added up (20 + 20), not a range; CO2e and sequestration keep 3 decimals, MJ
    // and economics none (half to even); the record without a quality figure stays out of the
    // average of 2, 3, 2, 2, 2, 2, 1, 1, 1.
    EXPECT_EQ(row_cells(display, 1), (QStringList{"", "", n(0.25), "0", n(0.001), "100", n(0.548),
                                                  n(1.235), "40", "2:1;1:-2", "4", n(1.78)}));
    EXPECT_EQ(row_cells(ids, 1),
              (QStringList{"8", "", "", "", "", "", "30-31-60", "", "", "", ""}));
    // CO2, CH4 and N2O keep every digit.
    EXPECT_EQ(row_cells(display, 2), (QStringList{"", "", n(1.23456), n(0.0004), "0", "0", n(1.245),
                                                  "0", "0", "", "0", "3"}));
    EXPECT_EQ(ids.TextMatrix(2, MitiIdCol::CompId), "5");
    EXPECT_EQ(ids.TextMatrix(2, MitiIdCol::Modifiers), "11");
    // A record of no listed kind counts for quality only; no key gives an empty class list.
    EXPECT_EQ(row_cells(display, 3),
              (QStringList{"", "", "0", "0", "0", "0", "0", "0", "0", "", "0", n(4.5)}));
    EXPECT_EQ(ids.TextMatrix(3, MitiIdCol::CompId), "7");
    EXPECT_EQ(ids.TextMatrix(3, MitiIdCol::Modifiers), "");
}

TEST_P(MitigationResultsGrid, RunWithoutOptionsLeavesOneZeroRow) {
    build(0);
    ASSERT_EQ(r.ctx.miti.MitiGridDisplay.Rows(), 2);
    ASSERT_EQ(r.ctx.miti.MitiGridID.Rows(), 2);
    EXPECT_EQ(row_cells(r.ctx.miti.MitiGridDisplay, 1),
              (QStringList{"", "", "", "", "", "0", "0", "0", "0", "", "0", "0"}));
    EXPECT_EQ(row_cells(r.ctx.miti.MitiGridID, 1), QStringList(11, QString()));
}

// More distinct keys than the class lists worked out are kept for: options whose keys came
// before that still get their own list.
TEST_P(MitigationResultsGrid, ClassListsOfManyDistinctKeys) {
    const int distinct = 4100;
    const int options = distinct + 100;
    const auto key_of = [&](int option) { return option <= distinct ? option : option - distinct; };
    for (int option = 1; option <= options; ++option) {
        const int k = key_of(option);
        add_calc(option, 5, kValueCO2, 1, QStringLiteral("-%1-%2-").arg(k).arg(k + 20000), "1");
    }
    build(options);
    const Grid& ids = r.ctx.miti.MitiGridID;
    ASSERT_EQ(ids.Rows(), options + 1);
    for (int option = 1; option <= options; ++option) {
        const int k = key_of(option);
        ASSERT_EQ(ids.TextMatrix(option, MitiIdCol::Modifiers),
                  QStringLiteral("%1-%2").arg(k).arg(k + 20000))
            << "option " << option;
    }
}

// The search stores values as numbers, written out as text only when read: an option of such
// cells sums as the same option whose values were stored as their texts, for values of more
// digits than are written, zero, and values at the ends of the range.
TEST_P(MitigationResultsGrid, ValuesStoredAsNumbersSumAsTheirTexts) {
    using Records = std::vector<std::pair<int, double>>;
    const std::vector<Records> options{
        {{kValueCO2, 0.1 + 0.2},
         {kValueCO2, 1.0 / 3},
         {kValueCH4, 0.0},
         {kValueN2O, -2.0 / 3},
         {kValueCO2, 1e-310},
         {kValueEnergy, 123456.789012345678},
         {kValueSequestration, 1e299},
         {kValueEconomics, 2.5},
         {kValueYears, 7.0 / 3}},
        // Written as "0.0015", which rounds half to even to 0.002; the number itself is below.
        {{kValueCO2, 0.0015 - 1e-18}}};
    Grid& g = r.ctx.calc.MitiCalcsGrid;
    int option = 0;
    for (const Records& records : options)
        for (const bool as_number : {true, false}) {
            ++option;
            for (const auto& [value_id, value] : records) {
                add_calc(option, 5, value_id, value, "-11-", "2");
                if (as_number)
                    g.setNumber(g.Rows() - 1, CalcCol::Value, value, r.state.decimal_char());
            }
        }
    build(option);
    const Grid& display = r.ctx.miti.MitiGridDisplay;
    ASSERT_EQ(display.Rows(), 5);
    EXPECT_EQ(row_cells(display, 1), row_cells(display, 2));
    EXPECT_EQ(row_cells(display, 3), row_cells(display, 4));
    EXPECT_EQ(display.TextMatrix(3, ResultCol::CO2e), r.num(0.002));
}

INSTANTIATE_TEST_SUITE_P(DecimalSeparators, MitigationResultsGrid, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
