/*
 * Tests ReportWindowModel, the widget-free state behind the report window. The tests cover which
 * tabs exist, which page file each tab and chart choice maps to, which menus are enabled, the
 * status texts, which grid the CSV export takes, and how zoom levels map to browser factors and
 * carry from one window to the next. Each test builds its model from a fresh ProgramState and
 * changes only the fields it is about.
 */
#include "report_window_model.h"

#include <gtest/gtest.h>

#include "grid_titles.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

using Tab = ReportWindowModel::Tab;
using Series = ReportWindowModel::ChartSeries;
using Style = ReportWindowModel::ChartStyle;

// The cases follow the order of tabs(), so index i checks both where each tab stands and its text,
// page, sort menu and chart options after it is selected.
TEST(ReportWindowModel, TabsPagesAndTheMenusTheyEnable) {
    ProgramState state;
    ReportWindowModel model(state);
    ASSERT_EQ(model.tabs().size(), 5u);
    const struct {
        Tab tab;
        const char* text;
        const char* page;
        bool sort_menu;
        bool chart_options;
    } cases[] = {
        {Tab::Overview, "Overview", "report1.htm", false, false},
        {Tab::Charts, "Charts", "chart1.htm", false, true},
        {Tab::DetailedResults, "Detailed results", "report2.htm", false, false},
        {Tab::MitigationPractices, "Mitigation Options (practices)", "report3a.htm", true, false},
        {Tab::MitigationQuantities, "Mitigation Options (quantities)", "report4.htm", false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(model.tabs()[i], c.tab);
        EXPECT_EQ(ReportWindowModel::tab_text(c.tab), c.text);
        model.select_tab(c.tab);
        EXPECT_EQ(model.current_page(), c.page) << c.text;
        EXPECT_EQ(model.sort_menu_enabled(), c.sort_menu) << c.text;
        EXPECT_EQ(model.chart_options_visible(), c.chart_options) << c.text;
    }
}

// Sort kinds 2 and 3 give report3b and report3c. Kind 2 survives a switch to Overview and back, so
// the model keeps the kind apart from the tab selection.
TEST(ReportWindowModel, TheOptionsPageKeepsItsSortKindAcrossTabs) {
    ProgramState state;
    ReportWindowModel model(state);
    model.select_tab(Tab::MitigationPractices);
    model.set_sort_kind(2);
    EXPECT_EQ(model.current_page(), "report3b.htm");
    model.select_tab(Tab::Overview);
    model.select_tab(Tab::MitigationPractices);
    EXPECT_EQ(model.current_page(), "report3b.htm");
    model.set_sort_kind(3);
    EXPECT_EQ(model.current_page(), "report3c.htm");
}

// The page helper sets the series first and then the style. The four plain combinations give
// chart1 to chart4: emissions bar, sequestration bar, emissions pie and sequestration pie.
TEST(ReportWindowModel, ChartPageByOptions) {
    ProgramState state;
    ReportWindowModel model(state);
    model.select_tab(Tab::Charts);
    const auto page = [&](Series series, Style style) {
        model.select_chart_series(series);
        model.select_chart_style(style);
        return model.current_page();
    };
    EXPECT_EQ(page(Series::Emissions, Style::Bar), "chart1.htm");
    EXPECT_EQ(page(Series::Sequestration, Style::Bar), "chart2.htm");
    EXPECT_EQ(page(Series::Emissions, Style::Pie), "chart3.htm");
    EXPECT_EQ(page(Series::Sequestration, Style::Pie), "chart4.htm");
    // The series with mitigation potential is drawn as bars: it selects them and refuses pie.
    model.select_chart_series(Series::EmissionsWithMitigation);
    // Once the mitigation series has forced Bar, asking for Pie changes nothing and the page stays
    // chart5. Going back to Sequestration enables Pie again, but the style is still Bar, so the
    // page is chart2.
    EXPECT_EQ(model.chart_style(), Style::Bar);
    EXPECT_FALSE(model.pie_chart_enabled());
    model.select_chart_style(Style::Pie);
    EXPECT_EQ(model.current_page(), "chart5.htm");
    model.select_chart_series(Series::Sequestration);
    EXPECT_TRUE(model.pie_chart_enabled());
    EXPECT_EQ(model.current_page(), "chart2.htm");
}

// With no_mitigation set, only three tabs remain and the mitigation series is refused, so the
// Charts tab stays on chart1.
TEST(ReportWindowModel, WithoutMitigationTheMitigationTabsAndSeriesAreGone) {
    ProgramState state;
    state.no_mitigation = 1;
    ReportWindowModel model(state);
    EXPECT_EQ(model.tabs(), (std::vector<Tab>{Tab::Overview, Tab::Charts, Tab::DetailedResults}));
    EXPECT_FALSE(model.mitigation_series_enabled());
    model.select_tab(Tab::Charts);
    model.select_chart_series(Series::EmissionsWithMitigation);
    EXPECT_EQ(model.current_page(), "chart1.htm");
}

// With no assessment path the status reads Unknown Assessment. With a path it shows the file's
// base name, with no folder and no extension; an apostrophe in the folder does not disturb this.
TEST(ReportWindowModel, StatusTexts) {
    ProgramState state;
    state.processing_time_text = "2 seconds";
    EXPECT_EQ(ReportWindowModel(state).status_assessment(), "Unknown Assessment");
    EXPECT_EQ(ReportWindowModel(state).status_processing_time(), "Processing time: 2 seconds");
    state.current_assessment_path = "/home/o'neil/farms/Hill farm.kmd";
    EXPECT_EQ(ReportWindowModel(state).status_assessment(), "Hill farm");
}

// Charts has no table behind it and gets nullptr. Overview exports the parent grid, and no tab
// maps to the output grid.
TEST(ReportWindowModel, CsvExportTakesTheGridBehindTheTab) {
    Grid output, parent, comp, options, quantities;
    const FarmReportGrids grids{output, parent, comp, options, quantities};
    EXPECT_EQ(grid_for_csv(Tab::Overview, grids), &parent);
    EXPECT_EQ(grid_for_csv(Tab::Charts, grids), nullptr);
    EXPECT_EQ(grid_for_csv(Tab::DetailedResults, grids), &comp);
    EXPECT_EQ(grid_for_csv(Tab::MitigationPractices, grids), &options);
    EXPECT_EQ(grid_for_csv(Tab::MitigationQuantities, grids), &quantities);
}

// Each level's factor maps back to the same level. Factors past either end clamp to the lowest and
// highest levels, 0.1 giving 0 and 5.0 giving 4.
TEST(ReportZoom, LevelsAndFactorsRoundTrip) {
    for (int level = 0; level < kReportZoomLevels; ++level)
        EXPECT_EQ(report_zoom_level(report_zoom_factor(level)), level);
    EXPECT_EQ(report_zoom_level(1.0), 2);  // a fresh browser is at the middle level
    EXPECT_EQ(report_zoom_level(5.0), 4);
    EXPECT_EQ(report_zoom_level(0.1), 0);
    EXPECT_LT(report_zoom_factor(1), report_zoom_factor(3));
}

// report_zoom_at_show records the browser's level as the default on the first show and returns the
// stored report_zoom. A level set in one window therefore wins over the browser's level in the
// next window.
TEST(ReportZoom, ALevelChosenInOneWindowHoldsInTheNext) {
    ReportZoom zoom;
    EXPECT_EQ(report_zoom_at_show(zoom, 2), 2);  // the first window takes the browser's level
    EXPECT_EQ(zoom.report_zoom, 2);
    zoom.report_zoom = 4;                        // chosen from Text Size
    EXPECT_EQ(report_zoom_at_show(zoom, 2), 4);  // the next window opens at it
    EXPECT_EQ(zoom.report_zoom_default, 2);
}

}  // namespace
}  // namespace kestran
