/*
 * Checks that sum_carbon2 turns a component grid's column 6 (emissions) and column 7
 * (sequestration) into bars on MSChart1 and MSChart2. parent_totals builds the input grid, and
 * bars flattens a chart's series into label and value pairs for comparison. The tests pin down
 * three rules. Only positive figures become bars. The closing Total row never does. Each call
 * rebuilds both charts, with their axis titles, fonts and legend, instead of adding to them.
 */
#include "carbon_charts.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// The grid has rows.size() + 2 rows: a header at row 0, one row per tuple, and the Total row last.
// An empty list gives just the header and Total rows.
Grid parent_totals(const std::vector<std::tuple<QString, QString, QString>>& rows) {
    Grid grid(static_cast<int>(rows.size()) + 2, 11);
    grid.setTextMatrix(0, 0, "Component");
    int r = 1;
    for (const auto& [name, emissions, sequestration] : rows) {
        grid.setTextMatrix(r, 0, name);
        grid.setTextMatrix(r, 6, emissions);
        grid.setTextMatrix(r, 7, sequestration);
        ++r;
    }
    grid.setTextMatrix(r, 0, "Total");
    grid.setTextMatrix(r, 6, "1000");
    grid.setTextMatrix(r, 7, "1000");
    return grid;
}

using Bars = std::vector<std::pair<QString, double>>;

Bars bars(const CarbonChart& chart) {
    Bars out;
    for (const auto& s : chart.series) out.emplace_back(s.label, s.value);
    return out;
}

TEST(SumCarbon2, OneBarPerPositiveTotalAndNeverTheTotalRow) {
    const Grid grid = parent_totals(
        {{"Dairy herd", "300.5", "0"}, {"Woodland", "0", "12.25"}, {"Arable land", "40", "-3"}});
    CarbonCharts charts;
    sum_carbon2(grid, charts, nullptr);
    EXPECT_EQ(bars(charts.MSChart1), (Bars{{"Dairy herd", 300.5}, {"Arable land", 40}}));
    EXPECT_EQ(bars(charts.MSChart2), (Bars{{"Woodland", 12.25}}));

    // A second report gives the same charts, not doubled ones.
    sum_carbon2(grid, charts, nullptr);
    EXPECT_EQ(charts.MSChart1.series.size(), 2u);
    EXPECT_EQ(charts.MSChart2.series.size(), 1u);
}

TEST(SumCarbon2, ChartsAreResetWithTheirSettings) {
    CarbonCharts charts;
    charts.MSChart1.series.push_back({"Old", 1});
    for (const Grid& grid : {Grid(1, 11), parent_totals({})}) {
        sum_carbon2(grid, charts, nullptr);
        EXPECT_TRUE(charts.MSChart1.series.empty());
        EXPECT_TRUE(charts.MSChart2.series.empty());
    }
    EXPECT_EQ(charts.MSChart1.axis_title, "tCO2e");
    EXPECT_EQ(charts.MSChart2.axis_title, "tCO2");
    EXPECT_EQ(charts.MSChart2.category_label, " ");
    EXPECT_EQ(charts.MSChart1.axis_font_name, "Arial Rounded MT Bold");
    EXPECT_EQ(charts.MSChart1.axis_font_size, 12);
    EXPECT_TRUE(charts.MSChart2.legend);
}

}  // namespace
}  // namespace kestran
