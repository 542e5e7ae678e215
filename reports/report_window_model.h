#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "farm_report.h"
#include "program_state.h"

namespace kestran {

// The report window without its widgets: the tabs and the page each shows, the chart options,
// the sort kind of the mitigation options page, the grid a CSV export takes and the status
// texts. The window binds its controls to this and shows `current_page()`.
class ReportWindowModel {
  public:
    enum class Tab { Overview, Charts, DetailedResults, MitigationPractices, MitigationQuantities };
    enum class ChartSeries { Emissions, Sequestration, EmissionsWithMitigation };
    enum class ChartStyle { Bar, Pie };

    explicit ReportWindowModel(const ProgramState& state);

    // The tabs in their order; without mitigation the two mitigation tabs are gone.
    const std::vector<Tab>& tabs() const { return tabs_; }
    static QString tab_text(Tab tab);

    Tab current_tab() const { return tab_; }
    void select_tab(Tab tab) { tab_ = tab; }
    // The page file shown now: the tab's page, the chart of the options, the sort kind's page.
    QString current_page() const;

    // The Sort by menu works on the mitigation options tab alone; the chart options show on the
    // charts tab alone.
    bool sort_menu_enabled() const { return tab_ == Tab::MitigationPractices; }
    bool chart_options_visible() const { return tab_ == Tab::Charts; }

    // 1 by emissions reduction potential, 2 by cost, 3 by cost and emissions.
    int sort_kind() const { return sort_kind_; }
    void set_sort_kind(int kind);

    ChartSeries chart_series() const { return series_; }
    ChartStyle chart_style() const { return style_; }
    // Emissions or sequestration keep the style; the series with mitigation potential is drawn
    // as bars only, so it selects "Bar chart" and disables "Pie chart".
    void select_chart_series(ChartSeries series);
    void select_chart_style(ChartStyle style);
    bool pie_chart_enabled() const { return series_ != ChartSeries::EmissionsWithMitigation; }
    bool mitigation_series_enabled() const { return with_mitigation_; }

    // The status bar: the assessment's file name without folder and extension ("Unknown
    // Assessment" without a file), with a note when the run's results were left unsaved, and
    // the processing time.
    const QString& status_assessment() const { return status_assessment_; }
    const QString& status_processing_time() const { return status_processing_time_; }

  private:
    std::vector<Tab> tabs_;
    bool with_mitigation_;
    Tab tab_ = Tab::Overview;
    int sort_kind_ = 1;
    ChartSeries series_ = ChartSeries::Emissions;
    ChartStyle style_ = ChartStyle::Bar;
    QString status_assessment_;
    QString status_processing_time_;
};

inline const QString kResultsNotSavedStatus = QStringLiteral(
    " (results not saved: the file was changed by another window or program; Save asks what "
    "to do)");

// The grid behind a tab for CSV export; none for the charts tab.
const Grid* grid_for_csv(ReportWindowModel::Tab tab, const FarmReportGrids& grids);

// Text size: five levels, 0 smallest to 4 largest, as zoom factors of the page.
constexpr int kReportZoomLevels = 5;
double report_zoom_factor(int level);
// The level nearest to a zoom factor.
int report_zoom_level(double factor);


// The text size a report window takes when it is shown: the browser's own level becomes
// `report_zoom_default`, and `report_zoom` keeps the level of an earlier window (or takes the
// browser's when there was none). Gives the level to set.
int report_zoom_at_show(ReportZoom& zoom, int browser_level);

}  // namespace kestran
