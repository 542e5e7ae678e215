#include "chart_pages.h"

#include <QDir>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "grid_titles.h"
#include "left_out_block.h"
#include "number_text.h"
#include "page_escape.h"
#include "page_frame.h"
#include "table_format.h"

namespace kestran {
namespace {

constexpr int kPieChartHeight = 600;
constexpr int kHeightPerBar = 45;
// Title, subtitle, value axis and legend take about 150 px of a bar chart; below this height
// the charting library is left no room to draw the bars or keep their labels apart.
constexpr int kBarChartMinHeight = 320;

int bar_chart_height(const ChartBarCount& count) {
    return std::max(count.chart_series_count * kHeightPerBar, kBarChartMinHeight);
}

struct ChartRow {
    QString label;  // safe for a script string
    double value;
    int row;
};

// The parent rows (between the header and the "Total" row) whose charted value is above zero.
std::vector<ChartRow> charted_rows(const Grid& parents, int column) {
    std::vector<ChartRow> rows;
    for (int row = 1; row <= parents.Rows() - 2; ++row) {
        const double value = cell_value(parents.TextMatrix(row, column)).value_or(0);
        if (value > 0)
            rows.push_back({chart_label(parents.TextMatrix(row, ParentCol::Name)), value, row});
    }
    return rows;
}

void lines(PageWriter& page, std::initializer_list<const char*> texts) {
    for (const char* text : texts) page.line(QString::fromUtf8(text));
}

void write_script_start(PageWriter& page) {
    for (const char* src :
         {"javascript/jquery.Min.js", "javascript/highcharts.js", "javascript/modules/exporting.js",
          "javascript/modules/offline-exporting.js"})
        page.line(QStringLiteral("<script type=\"text/javascript\" src=\"%1\"></script>")
                      .arg(QLatin1String(src)));
    page.line(QStringLiteral("<script type=\"text/javascript\">"));
}

// The chart menu makes its files in the page itself, with the libraries of the program folder:
// by default the library posts the chart to its makers' server on the internet, which the
// window does not open (it hands web addresses to the system's browser) and which a program
// that works offline cannot count on. A failure is told, never passed on to that server. The
// menu offers the downloads only: the page has no full screen, and its own printing would be
// lost (the window's Print prints the page).
void write_exporting_options(PageWriter& page) {
    lines(page, {"exporting: {", "fallbackToExportServer: false,", "libURL: 'javascript/lib/',",
                 "buttons: {", "contextButton: {",
                 "menuItems: ['downloadPNG', 'downloadJPEG', 'downloadPDF', 'downloadSVG']", "}",
                 "},", "error: function(options, err) {",
                 "alert('The chart could not be made into a file: ' + err.message);", "}", "},"});
}

void write_titles(PageWriter& page, const ChartSource& source, int column) {
    const QString farm =
        source.farm_name.isEmpty() ? QStringLiteral("Unknown farm") : chart_label(source.farm_name);
    page.line(QStringLiteral("title: {"));
    page.line(QStringLiteral("text: 'Results for ") + farm + QStringLiteral("'"));
    page.line(QStringLiteral("},"));
    page.line(QStringLiteral("subtitle: {"));
    if (column == ParentCol::CO2e) page.line(QStringLiteral("text: 'Emissions'"));
    if (column == ParentCol::Sequestration) page.line(QStringLiteral("text: 'Sequestration'"));
    page.line(QStringLiteral("},"));
}

QString data_line(const std::vector<double>& values) {
    QStringList texts;
    for (double v : values) texts << script_number(v);
    return QStringLiteral("data: [") + texts.join(QStringLiteral(", ")) + QStringLiteral("]");
}

// The bar and stacked pages share everything but their options and series.
void write_bar_chart_script(PageWriter& page, const ChartSource& source, int column,
                            ChartBarCount& count, bool stacked) {
    const std::vector<ChartRow> rows = charted_rows(source.parents, column);
    write_script_start(page);
    lines(page, {"var chart;", "$(document).ready(function() {", "chart = new Highcharts.Chart({",
                 "chart: {", "renderTo: 'container',", "defaultSeriesType: 'bar'", "},"});
    write_exporting_options(page);
    write_titles(page, source, column);
    page.line(QStringLiteral("xAxis: {"));
    QStringList categories;
    for (const ChartRow& r : rows) {
        categories << QStringLiteral("'") + r.label + QStringLiteral("'");
        ++count.chart_series_count;
    }
    page.line(QStringLiteral("categories: [") + categories.join(QStringLiteral(", ")) +
              QStringLiteral("],"));
    lines(page, {"title: {", "text: null", "}", "},"});
    lines(page, {"yAxis: {", "min: 0,", "title: {", "text: 'tCO2e',", "align: 'high'", "}", "},"});
    lines(page, {"tooltip: {", "formatter: function() {", "return ''+",
                 "this.series.name +': '+ this.y +' tCO2e';", "}", "},"});
    if (stacked) {
        lines(page, {"plotOptions: {", "series: {", "stacking: 'normal'", "}", "},"});
        lines(page, {"legend: {", "backgroundColor: '#FFFFFF',", "reversed: true", "},"});
        // "Miti max" is a share of the farm's total emissions, not of the component's own; a
        // component cannot save more than it emits.
        const double farm_total =
            cell_value(source.parents.TextMatrix(source.parents.Rows() - 1, ParentCol::CO2e))
                .value_or(0);
        std::vector<double> potential, remaining;
        for (const ChartRow& r : rows) {
            const double miti_max =
                cell_value(source.parents.TextMatrix(r.row, ParentCol::MitiMax)).value_or(0);
            const double saved = std::min(farm_total * (miti_max / 100), r.value);
            potential.push_back(round_half_even(saved, 2));
            remaining.push_back(round_half_even(r.value - saved, 2));
        }
        lines(page, {"series: [{", "name: 'Mitigation potential',"});
        page.line(data_line(potential));
        lines(page, {"}, {", "name: 'Remaining emissions',"});
        page.line(data_line(remaining));
    } else {
        lines(page,
              {"plotOptions: {", "bar: {", "dataLabels: {", "enabled: false", "}", "}", "},"});
        lines(page, {"legend: {", "enabled: false", "},"});
        page.line(QStringLiteral("series: [{"));
        if (column == ParentCol::CO2e) page.line(QStringLiteral("name: 'Emissions',"));
        if (column == ParentCol::Sequestration) page.line(QStringLiteral("name: 'Sequestration',"));
        std::vector<double> values;
        for (const ChartRow& r : rows) values.push_back(r.value);
        page.line(data_line(values));
    }
    lines(page, {"}]", "});", "});", "</script>"});
}

}  // namespace

void write_results_bar_chart_script(PageWriter& page, const ChartSource& source, int column,
                                    ChartBarCount& count) {
    write_bar_chart_script(page, source, column, count, false);
}

void write_mitigation_bar_chart_script(PageWriter& page, const ChartSource& source, int column,
                                       ChartBarCount& count) {
    write_bar_chart_script(page, source, column, count, true);
}

void write_results_pie_chart_script(PageWriter& page, const ChartSource& source, int column) {
    const bool sequestration = column == ParentCol::Sequestration;
    write_script_start(page);
    // The slices take the charting library's own colours, one for each, so they can be told
    // apart.
    lines(page,
          {"$(function () {", "var chart;", "$(document).ready(function() {",
           "chart = new Highcharts.Chart({", "chart: {", "renderTo: 'container',",
           "plotBackgroundColor: null,", "plotBorderWidth: null,", "plotShadow: false", "},"});
    write_exporting_options(page);
    write_titles(page, source, column);
    page.line(QStringLiteral("tooltip: {"));
    page.line(QStringLiteral("formatter: function() {"));
    page.line(QStringLiteral("return '<b>'+ this.point.name +'</b>: '+ this.y +' %1';")
                  .arg(sequestration ? QStringLiteral("tCO2") : QStringLiteral("tCO2e")));
    lines(page, {"}", "},"});
    lines(page, {"plotOptions: {", "pie: {", "allowPointSelect: true,", "cursor: 'pointer',",
                 "dataLabels: {", "enabled: false", "},", "showInLegend: true", "}", "},"});
    lines(page, {"series: [{", "type: 'pie',"});
    page.line(sequestration ? QStringLiteral("name: 'Sequestration',")
                            : QStringLiteral("name: 'Emissions',"));
    page.line(QStringLiteral("data: ["));
    for (const ChartRow& r : charted_rows(source.parents, column))
        page.line(QStringLiteral("['") + r.label + QStringLiteral("',   ") +
                  script_number(r.value) + QStringLiteral("],"));
    lines(page, {"]", "}]", "});", "});", "});", "</script>"});
}

bool write_chart_pages(PageWriter& page, const ChartSource& source, const QString& folder) {
    enum Kind { Bar, Pie, Stacked };
    struct ChartPage {
        const char* name;
        int column;
        Kind kind;
    };
    static constexpr ChartPage kPages[] = {{"chart1.htm", ParentCol::CO2e, Bar},
                                           {"chart2.htm", ParentCol::Sequestration, Bar},
                                           {"chart3.htm", ParentCol::CO2e, Pie},
                                           {"chart4.htm", ParentCol::Sequestration, Pie},
                                           {"chart5.htm", ParentCol::CO2e, Stacked}};
    for (const ChartPage& p : kPages) {
        if (!page.open(QDir(folder).filePath(QLatin1String(p.name)))) return false;
        write_chart_page_head(page, 1);
        ChartBarCount count;
        if (p.kind == Bar) write_results_bar_chart_script(page, source, p.column, count);
        if (p.kind == Stacked) write_mitigation_bar_chart_script(page, source, p.column, count);
        if (p.kind == Pie) write_results_pie_chart_script(page, source, p.column);
        page.line(QStringLiteral("</head>"));
        page.line(QStringLiteral("<body>"));
        write_farm_left_out(page, source.left_out);
        const int height = p.kind == Pie ? kPieChartHeight : bar_chart_height(count);
        page.line(QStringLiteral("<div id=\"container\" style=\"width: 900px; height: %1px; "
                                 "margin: 0 auto\"></div>")
                      .arg(height));
        if (!write_html_footer(page)) return false;
    }
    return true;
}

}  // namespace kestran
