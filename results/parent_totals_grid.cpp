#include "parent_totals_grid.h"

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "calculation_problems.h"
#include "get_maxmin.h"
#include "grid_titles.h"
#include "mitigation_range_text.h"
#include "no_data.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "saved_result_grids.h"

namespace kestran {
namespace {

// Sums of the smallest and largest mitigation potential and cost of the parents' children.
struct MitigationRanges {
    double potential_min = 0;
    double potential_max = 0;
    double cost_min = 0;
    double cost_max = 0;

    MitigationRanges& operator+=(const MitigationRanges& other) {
        potential_min += other.potential_min;
        potential_max += other.potential_max;
        cost_min += other.cost_min;
        cost_max += other.cost_max;
        return *this;
    }
};

MitigationRanges mitigation_ranges(MitigationExtremes& extremes, long long parent_id) {
    return {extremes.sum_over_children(parent_id, MaxMinMode::Minimum, MaxMinFigure::Potential),
            extremes.sum_over_children(parent_id, MaxMinMode::Maximum, MaxMinFigure::Potential),
            extremes.sum_over_children(parent_id, MaxMinMode::Minimum, MaxMinFigure::Cost),
            extremes.sum_over_children(parent_id, MaxMinMode::Maximum, MaxMinFigure::Cost)};
}

void write_ranges(Grid& grid, int row, const MitigationRanges& r, QChar sep) {
    grid.setTextMatrix(row, ParentCol::MitigationPotential,
                       potential_text(r.potential_min, r.potential_max, sep));
    grid.setTextMatrix(row, ParentCol::Cost, cost_text(r.cost_min, r.cost_max, sep));
}

void round_display_columns(Grid& display, QChar sep) {
    struct Rounding {
        int col;
        int decimals;
    };
    static const Rounding kRoundings[] = {{ParentCol::MJ, 0},
                                          {ParentCol::CO2e, 2},
                                          {ParentCol::Sequestration, 2},
                                          {ParentCol::DataQuality, 0},
                                          {ParentCol::MitiMax, 2}};
    for (int row = 1; row < display.Rows(); ++row) {
        for (const Rounding& r : kRoundings) round_cell(display, row, r.col, r.decimals, sep);
        zero_if_empty(display, row, ParentCol::Years);
    }
}

}  // namespace

void build_parent_totals_grid(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    ProgramState& state = run.state;
    const int parents = ctx.components.List8.ListCount();
    if (parents == 0) return;
    const QChar sep = state.decimal_char();
    const auto number = [sep](double v) { return format_number(v, sep); };
    Grid& display = ctx.comp.ParentGridDisplay;
    Grid& ids = ctx.comp.ParentGridID;
    WorkspaceScope workspace_scope(run);
    Database& workspace = workspace_scope.db();
    run.progress.set_max(QStringLiteral("ProgressBar_Rep1"), parents);

    CalcRowTotals farm;
    MitigationRanges farm_ranges;
    MitigationExtremes extremes(run);
    for (int k = 0; k < parents; ++k) {
        run.progress.let_events_run();
        CalcRowTotals parent;
        ctx.impacts.Imp_List.Clear();
        const int row = append_row(display);
        const int id_row = append_row(ids);

        const QString id_text = ctx.components.List8.List(k);
        for (const CalcRecord& record :
             read_farm_calcs(workspace, QStringLiteral("Parent ID"), cell_id(id_text, sep), sep)) {
            const bool added = parent.add(record, state.gwp()) && farm.add(record, state.gwp()) &&
                               add_impact_score(record, ctx.impacts.Imp_List, sep);
            if (!added) record_too_large(run, record);
        }
        const long long parent_id = cell_whole_id(id_text, sep);
        const MitigationRanges ranges = mitigation_ranges(extremes, parent_id);
        farm_ranges += ranges;
        const QString impacts = impact_list_text(ctx.impacts.Imp_List);

        display.setTextMatrix(row, ParentCol::Name,
                              get_component_name(run.lookups(), parent_id));
        const double sums[] = {parent.co2, parent.ch4,  parent.n2o,
                               parent.mj,  parent.co2e, parent.sequestration};
        for (int c = 0; c < 6; ++c) display.setTextMatrix(row, ParentCol::CO2 + c, number(sums[c]));
        display.setTextMatrix(row, ParentCol::Years, parent.years_text(sep));
        display.setTextMatrix(row, ParentCol::OtherImpacts, impacts);
        display.setTextMatrix(row, ParentCol::DataQuality, number(parent.quality_average()));
        write_ranges(display, row, ranges, sep);
        display.setTextMatrix(row, ParentCol::MitiMax, number(ranges.potential_max));

        ids.setTextMatrix(id_row, ParentIdCol::ParentId, id_text);
        ids.setTextMatrix(id_row, ParentIdCol::OtherImpacts, impacts);
        ids.setTextMatrix(id_row, ParentIdCol::CO2e, number(parent.co2e));
        ids.setTextMatrix(id_row, ParentIdCol::Sequestration, number(parent.sequestration));
        run.progress.set_value(QStringLiteral("ProgressBar_Rep1"), k + 1);
    }

    display.setCol(ParentCol::CO2e);
    display.Sort(Grid::SortNumericDescending);

    const int total = append_row(display);
    display.setTextMatrix(total, ParentCol::Name, QStringLiteral("Total"));
    display.setTextMatrix(total, ParentCol::CO2e, number(round_half_even(farm.co2e, 3)));
    display.setTextMatrix(total, ParentCol::Sequestration,
                          number(round_half_even(farm.sequestration, 3)));
    display.setTextMatrix(total, ParentCol::DataQuality, number(farm.quality_average()));
    write_ranges(display, total, farm_ranges, sep);
    round_display_columns(display, sep);

    // The run's totals stand whatever becomes of the save below; a save that fails is reported,
    // the run goes on, and the saved totals stay unset, so that the next run saves again.
    state.current_total_emissions = farm.co2e;
    state.current_total_sequestration = farm.sequestration;
    state.current_totals_gwp = state.gwp();
    // Saved only once the grid is finished, so that a file never keeps a half-built total row.
    if (state.saved_total_emissions == kNoValue && state.file_form_updated == 0) {
        if (!state.current_assessment_path.isEmpty() &&
            !save_run_results(state, ctx, farm.co2e, farm.sequestration, run.dialogs))
            return;
        state.saved_total_emissions = farm.co2e;
        state.saved_total_sequestration = farm.sequestration;
        state.saved_totals_gwp = state.gwp();
        state.saved_totals_left_out = run.reported_problems + run.calculation_problems;
    }
}

}  // namespace kestran
