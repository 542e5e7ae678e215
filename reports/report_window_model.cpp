/*
 * Builds the report window's widget-free state from the program state and maps its tab, sort kind
 * and chart choices to a page file name. The constructor fixes the tab list and status texts once;
 * afterwards only the selected tab, sort kind, chart series and style change, and current_page()
 * reads them together. Free functions pick the CSV grid of a tab and convert between text-size
 * levels and zoom factors. report_zoom_at_show carries a level from one window to the next through
 * the shared ReportZoom.
 */
#include "report_window_model.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "file_management.h"

namespace kestran {
namespace {

// The zoom factor of each text-size level, from index 0 (smallest) to 4 (largest); level 2 shows
// the page at factor 1.0.
constexpr std::array<double, kReportZoomLevels> kZoomFactors = {0.7, 0.85, 1.0, 1.2, 1.45};

}  // namespace

ReportWindowModel::ReportWindowModel(const ProgramState& state)
    : with_mitigation_(state.no_mitigation != 1) {
    tabs_ = {Tab::Overview, Tab::Charts, Tab::DetailedResults};
    if (with_mitigation_) {
        tabs_.push_back(Tab::MitigationPractices);
        tabs_.push_back(Tab::MitigationQuantities);
    }
    status_assessment_ = state.current_assessment_path.isEmpty()
                             ? QStringLiteral("Unknown Assessment")
                             : file_name_from_path(state.current_assessment_path, 1);
    // The note is appended to the name, so it follows either the file name or "Unknown
    // Assessment".
    if (state.run_results_save_skipped == 1) status_assessment_ += kResultsNotSavedStatus;
    status_processing_time_ = QStringLiteral("Processing time: ") + state.processing_time_text;
}

QString ReportWindowModel::tab_text(Tab tab) {
    switch (tab) {
        case Tab::Overview:
            return QStringLiteral("Overview");
        case Tab::Charts:
            return QStringLiteral("Charts");
        case Tab::DetailedResults:
            return QStringLiteral("Detailed results");
        case Tab::MitigationPractices:
            return QStringLiteral("Mitigation Options (practices)");
        case Tab::MitigationQuantities:
            return QStringLiteral("Mitigation Options (quantities)");
    }
    return {};
}

QString ReportWindowModel::current_page() const {
    switch (tab_) {
        case Tab::Overview:
            return QStringLiteral("report1.htm");
        case Tab::DetailedResults:
            return QStringLiteral("report2.htm");
        case Tab::MitigationQuantities:
            return QStringLiteral("report4.htm");
        case Tab::MitigationPractices:
            // Sort kinds 1, 2 and 3 give report3a.htm, report3b.htm and report3c.htm;
            // set_sort_kind keeps the kind within 1..3, so the letter stays in that range.
            return QStringLiteral("report3%1.htm").arg(QChar(u'a' + (sort_kind_ - 1)));
        case Tab::Charts:
            break;
    }
    // The mitigation series has a single chart whatever the style. Otherwise: emissions as bars is
    // chart1, sequestration as bars chart2, emissions as a pie chart3, sequestration as a pie
    // chart4.
    if (series_ == ChartSeries::EmissionsWithMitigation) return QStringLiteral("chart5.htm");
    const int number =
        (series_ == ChartSeries::Emissions ? 1 : 2) + (style_ == ChartStyle::Pie ? 2 : 0);
    return QStringLiteral("chart%1.htm").arg(number);
}

// Out-of-range kinds are clamped, not rejected: 0 becomes 1 and 7 becomes 3.
void ReportWindowModel::set_sort_kind(int kind) { sort_kind_ = std::clamp(kind, 1, 3); }

void ReportWindowModel::select_chart_series(ChartSeries series) {
    if (series == ChartSeries::EmissionsWithMitigation) {
        // Without mitigation the request is ignored and the old series stays. With mitigation, the
        // style is forced to Bar because pie_chart_enabled() is false for this series.
        if (!with_mitigation_) return;
        style_ = ChartStyle::Bar;
    }
    series_ = series;
}

void ReportWindowModel::select_chart_style(ChartStyle style) {
    // Pie is refused while the mitigation series is selected, so the Bar style set by
    // select_chart_series stays.
    if (style == ChartStyle::Pie && !pie_chart_enabled()) return;
    style_ = style;
}

const Grid* grid_for_csv(ReportWindowModel::Tab tab, const FarmReportGrids& grids) {
    using Tab = ReportWindowModel::Tab;
    switch (tab) {
        case Tab::Overview:
            return &grids.ParentGridDisplay;
        case Tab::DetailedResults:
            return &grids.CompGridDisplay;
        case Tab::MitigationPractices:
            return &grids.MitPotMain;
        case Tab::MitigationQuantities:
            return &grids.QuantMitGrid;
        case Tab::Charts:
            break;
    }
    // The charts tab has no grid, so callers get null for it.
    return nullptr;
}

double report_zoom_factor(int level) {
    // Levels outside 0..4 are clamped: -1 gives 0.7 and 9 gives 1.45.
    return kZoomFactors[std::clamp(level, 0, kReportZoomLevels - 1)];
}

int report_zoom_level(double factor) {
    // min_element keeps the earliest of equal distances, so a tie goes to the smaller factor. For
    // example, 0.95 gives level 2 (1.0), and 3.0 gives level 4.
    const auto nearest = std::min_element(
        kZoomFactors.begin(), kZoomFactors.end(),
        [factor](double a, double b) { return std::abs(a - factor) < std::abs(b - factor); });
    return static_cast<int>(nearest - kZoomFactors.begin());
}

int report_zoom_at_show(ReportZoom& zoom, int browser_level) {
    zoom.report_zoom_default = browser_level;
    // The browser's level is recorded as the default every time, but report_zoom is filled only
    // when empty, so a level already stored by an earlier window wins.
    if (!zoom.report_zoom) zoom.report_zoom = browser_level;
    return *zoom.report_zoom;
}

}  // namespace kestran
