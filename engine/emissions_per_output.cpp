#include "emissions_per_output.h"

#include <stdexcept>
#include <string>

#include "assessment_run.h"
#include "grid_titles.h"
#include "number_text.h"
#include "result_cells.h"
#include "run_core_data.h"
#include "text_routines.h"

namespace kestran {
namespace {

// How many positive quantities feed the component, counted once per ticked tree node of it.
int count_outputs(AssessmentRun& run, long long component_id,
                  const std::vector<long long>& linked_data) {
    TreeModel& tree = run.wizard.TreeView2();
    int n = 0;
    for (long long data_id : linked_data)
        for (int i = 1; i <= tree.Count(); ++i)
            if (tree.node(i).Checked &&
                get_dash_part(tree.node(i).Key, 2).toLongLong() == component_id &&
                get_input_data(run, data_id) > 0)
                ++n;
    return n;
}

void allocate(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const QChar sep = run.state.decimal_char();
    Grid& allocate = ctx.output.AllocateGrid;
    allocate.setRows(1);
    allocate.setCols(AllocateCol::Count);
    for (int c = 0; c < AllocateCol::Count; ++c)
        allocate.setTextMatrix(0, c, titles::AllocateGrid[c]);
    for (int r = 1; r < ctx.comp.CompGridID.Rows(); ++r) {
        run.progress.let_events_run();
        const int a = append_row(allocate);
        const QString id_text = ctx.comp.CompGridID.TextMatrix(r, CompIdCol::CompId);
        allocate.setTextMatrix(a, AllocateCol::CompId, id_text);
        const long long component_id =
            truncated_whole(parse_number(id_text, sep).value_or(0.0)).value_or(0);
        const std::vector<long long>& linked = run.core->component_data_links(component_id);
        if (linked.empty()) continue;
        const int n = count_outputs(run, component_id, linked);
        allocate.setTextMatrix(a, AllocateCol::Outputs, QString::number(n));
        for (const auto& [source_col, whole_col] :
             {std::pair{ResultCol::CO2e, AllocateCol::CompCO2e},
              std::pair{ResultCol::Sequestration, AllocateCol::CompSequestration}}) {
            allocate.setTextMatrix(a, whole_col,
                                   ctx.comp.CompGridDisplay.TextMatrix(r, source_col));
            const double whole = zeroed_cell_number(ctx.comp.CompGridDisplay, r, source_col, sep);
            allocate.setTextMatrix(a, whole_col + 1,
                                   n > 0 ? format_number(whole / n, sep) : QStringLiteral("0"));
        }
    }
}

}  // namespace

double get_input_data(AssessmentRun& run, long long data_id) {
    Grid& grid = run.wizard.MSFlexGrid2();
    const QChar sep = run.state.decimal_char();
    int found = 0;
    for (int r = 1; r < grid.Rows(); ++r) {
        grid.setRow(r);
        if (static_cast<float>(
                parse_number(grid.TextMatrix(r, WizardSelection::QuantityCol::DataItemId), sep)
                    .value_or(0.0)) != static_cast<float>(data_id))
            continue;
        // The run's other readers take the quantity by data item, so two rows for one item
        // would give two answers to the same question.
        if (found > 0)
            throw std::invalid_argument("data item " + std::to_string(data_id) +
                                        " is given twice in the quantities");
        found = r;
    }
    return found > 0 ? zeroed_cell_number(grid, found, WizardSelection::QuantityCol::Data, sep) : 0;
}

void emissions_per_output(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const QChar sep = run.state.decimal_char();
    allocate(run);
    if (ctx.comp.CompGridID.Rows() < 2) return;

    set_up_with_headers(ctx.output.OutputGrid, OutputCol::Count, titles::OutputGrid);
    Grid& allocate = ctx.output.AllocateGrid;
    for (const DataItemRow& item : run.core->data_items()) {
        double emissions = 0;
        double sequestration = 0;
        for (int a = 1; a < allocate.Rows(); ++a) {
            const long long component_id =
                truncated_whole(
                    parse_number(allocate.TextMatrix(a, AllocateCol::CompId), sep).value_or(0.0))
                    .value_or(0);
            if (!run.core->data_comp_link_exists(item.data_id, component_id)) continue;
            emissions += zeroed_cell_number(allocate, a, AllocateCol::SplitCO2e, sep);
            sequestration += zeroed_cell_number(allocate, a, AllocateCol::SplitSequestration, sep);
        }
        if (emissions == 0 && sequestration == 0) continue;
        const double quantity = get_input_data(run, item.data_id);
        if (quantity == 0) continue;
        const int r = append_row(ctx.output.OutputGrid);
        ctx.output.OutputGrid.setTextMatrix(r, OutputCol::Output, item.short_text);
        ctx.output.OutputGrid.setTextMatrix(
            r, OutputCol::Quantity, format_number(quantity, sep) + QLatin1Char(' ') + item.units);
        ctx.output.OutputGrid.setTextMatrix(
            r, OutputCol::Emissions,
            format_number(round_readable(emissions / quantity, 3), sep) +
                QStringLiteral(" tCO2e per ") + item.units_singular);
        ctx.output.OutputGrid.setTextMatrix(
            r, OutputCol::Sequestration,
            format_number(round_readable(sequestration / quantity, 3), sep) +
                QStringLiteral(" tCO2 per ") + item.units_singular);
    }
}

}  // namespace kestran
