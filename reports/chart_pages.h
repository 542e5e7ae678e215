#pragma once

#include <QString>

#include "grid.h"
#include "left_out_notice.h"
#include "page_writer.h"

namespace kestran {

// What the chart scripts draw from: the per-parent results (ParentGridDisplay, with its header
// row and its last "Total" row) and the farm's name; what those results leave out is said above
// each chart, as above every report page's figures.
struct ChartSource {
    const Grid& parents;
    const QString& farm_name;
    FarmLeftOut left_out = {};
};

// The bars written into the current bar or stacked page; the page height follows from it.
struct ChartBarCount {
    int chart_series_count = 0;
};

// The chart scripts, written into the open head of a chart page. `column` is the charted column
// of the parent grid: 6 emissions, 7 sequestration. Rows whose value is not above zero are left
// out. Labels are page-safe and script-safe; numbers are written with ".".
void write_results_bar_chart_script(PageWriter& page, const ChartSource& source, int column,
                                    ChartBarCount& count);
void write_results_pie_chart_script(PageWriter& page, const ChartSource& source, int column);
void write_mitigation_bar_chart_script(PageWriter& page, const ChartSource& source, int column,
                                       ChartBarCount& count);

// Writes chart1.htm to chart5.htm into `folder`. Returns false at the first page that could not
// be written, with the writer's error(). Reloading a shown chart is the report window's task.
bool write_chart_pages(PageWriter& page, const ChartSource& source, const QString& folder);

}  // namespace kestran
