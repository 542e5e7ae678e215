/*
 * Fills the two bar charts of the farm's results with one bar per parent component: emissions in
 * tCO2e and sequestration in tCO2. sum_carbon2 takes the totals already in the parent display
 * grid. sum_carbon instead sums the workspace's "Farm Results" rows for each parent ID in the ID
 * grid. Both reset both charts first, so each call replaces the bars rather than adding to them,
 * and both give a bar only to a positive total.
 */
#include "carbon_charts.h"

#include "database.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "result_cells.h"
#include "run_progress.h"

namespace kestran {

namespace {

// Starts from a default chart, so the bars of an earlier call are gone, then sets the look both
// charts share; only the axis title differs between them.
void reset(CarbonChart& chart, const QString& axis_title) {
    chart = CarbonChart{};
    chart.category_label = QStringLiteral(" ");
    chart.legend = true;
    chart.axis_title = axis_title;
    chart.axis_font_size = 12;
    chart.axis_font_name = QStringLiteral("Arial Rounded MT Bold");
}

void reset_both(CarbonCharts& charts) {
    reset(charts.MSChart1, QStringLiteral("tCO2e"));
    reset(charts.MSChart2, QStringLiteral("tCO2"));
}

void add_bar(CarbonChart& chart, const QString& label, double value) {
    // A zero or negative total gives no bar, so a parent whose results are all zero is not charted
    // at all.
    if (value > 0) chart.series.push_back({label, value});
}

void let_events_run(RunProgress* progress) {
    if (progress) progress->let_events_run();
}

}  // namespace

void sum_carbon2(const Grid& ParentGridDisplay, CarbonCharts& charts, RunProgress* progress) {
    reset_both(charts);
    // Row 0 is the title row and the last row is left out: with five rows, r runs over 1 to 3.
    for (int r = 1; r < ParentGridDisplay.Rows() - 1; ++r) {
        let_events_run(progress);
        const QString name = ParentGridDisplay.TextMatrix(r, 0);
        add_bar(charts.MSChart1, name, ParentGridDisplay.Number(r, ParentCol::CO2e));
        add_bar(charts.MSChart2, name, ParentGridDisplay.Number(r, ParentCol::Sequestration));
    }
}

void sum_carbon(const ProgramState& state, const Grid& ParentGridID, CarbonCharts& charts,
                RunProgress* progress) {
    Database workspace = Database::open_for_reading(state.workspace_db_path);
    const auto tables = state.core_lookup_tables();
    reset_both(charts);
    // Unlike sum_carbon2, every row after the title is charted, the last one included.
    for (int r = 1; r < ParentGridID.Rows(); ++r) {
        let_events_run(progress);
        // Where truncated_whole gives no value, the rows of parent ID 0 are summed.
        const long long parent = truncated_whole(ParentGridID.Number(r, 0)).value_or(0);
        double emissions = 0;
        double sequestration = 0;
        for (Recordset rs = workspace.OpenRecordset(
                 Select(QStringLiteral("Farm Results"))
                     .where(Condition::eq(QStringLiteral("Parent ID"), parent)));
             !rs.Eof(); rs.MoveNext()) {
            emissions += cell_number(rs.text(QStringLiteral("tCO2e")), state.decimal_char());
            sequestration += cell_number(rs.text(QStringLiteral("tCO2 seq")), state.decimal_char());
        }
        const QString name = get_component_name(*tables, parent);
        add_bar(charts.MSChart1, name, emissions);
        add_bar(charts.MSChart2, name, sequestration);
    }
}

}  // namespace kestran
