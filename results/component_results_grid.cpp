#include "component_results_grid.h"

#include <QStringList>

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "calculation_problems.h"
#include "dash_list.h"
#include "grid_titles.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "text_routines.h"

namespace kestran {
namespace {

// The component's name followed by " modifier: class" for each class of a variable modifier
// that the user left free to vary.
QString component_label(AssessmentRun& run, long long component_id, const QString& class_list) {
    const CoreLookupTables& tables = run.lookups();
    QString label = get_component_name(tables, component_id);
    if (class_list.isEmpty()) return label;
    RunContext& ctx = run.ctx;
    split_modifier_list(tables, &run.wizard.List5(), class_list, 1, ctx.scratch.List1,
                        ctx.scratch.List4, 0);
    for (int i = 0; i < ctx.scratch.List4.ListCount(); ++i) {
        const QString& class_text = ctx.scratch.List4.List(i);
        label += QLatin1Char(' ') +
                 get_modifier_name(tables, get_class_modifier_id(tables, class_text)) +
                 QStringLiteral(": ") + get_class_name(tables, loose_id(class_text));
    }
    return label;
}

void round_display_columns(Grid& display, QChar sep) {
    struct Rounding {
        int col;
        int decimals;
    };
    static const Rounding kRoundings[] = {{ResultCol::CO2, 5},           {ResultCol::CH4, 5},
                                          {ResultCol::N2O, 5},           {ResultCol::CO2e, 2},
                                          {ResultCol::Sequestration, 2}, {ResultCol::Economics, 0},
                                          {ResultCol::DataQuality, 2}};
    for (int row = 1; row < display.Rows(); ++row)
        for (const Rounding& r : kRoundings) round_cell(display, row, r.col, r.decimals, sep);
}

}  // namespace

void build_component_results_grid(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const ProgramState& state = run.state;
    const QChar sep = state.decimal_char();
    const auto number = [sep](double v) { return format_number(v, sep); };
    WorkspaceScope workspace_scope(run);
    Database& workspace = workspace_scope.db();
    run.progress.set_max(QStringLiteral("ProgressBar_Comp"), ctx.components.List8.ListCount());

    for (int i = 0; i < ctx.components.List8.ListCount(); ++i) {
        run.progress.let_events_run();
        CalcRowTotals totals;
        ctx.impacts.Imp_List.Clear();
        QStringList modifier_keys;
        long long parent_id = 0;
        const int row = append_row(ctx.comp.CompGridDisplay);
        append_row(ctx.comp.CompGridID);

        const QString id_text = ctx.components.List8.List(i);
        for (const CalcRecord& record :
             read_farm_calcs(workspace, QStringLiteral("Comp ID"), cell_id(id_text, sep), sep)) {
            modifier_keys << record.modifiers;
            parent_id = record.parent_id;
            if (!totals.add(record, state.gwp()) ||
                !add_impact_score(record, ctx.impacts.Imp_List, sep))
                record_too_large(run, record);
        }
        const QString class_list = class_list_of_keys(modifier_keys, ctx.scratch.SortGrid);
        const QString years = totals.years_text(sep);
        const QString impacts = impact_list_text(ctx.impacts.Imp_List);
        const double sums[] = {totals.co2, totals.ch4,  totals.n2o,
                               totals.mj,  totals.co2e, totals.sequestration};

        Grid& display = ctx.comp.CompGridDisplay;
        Grid& ids = ctx.comp.CompGridID;
        ids.setTextMatrix(row, CompIdCol::CompId, id_text);
        display.setTextMatrix(row, ResultCol::Name,
                              component_label(run, cell_whole_id(id_text, sep), class_list));
        for (int c = 0; c < 6; ++c) {
            display.setTextMatrix(row, ResultCol::CO2 + c, number(sums[c]));
            ids.setTextMatrix(row, CompIdCol::CO2 + c, number(sums[c]));
        }
        display.setTextMatrix(row, ResultCol::Years, years);
        ids.setTextMatrix(row, CompIdCol::Years, years);
        display.setTextMatrix(row, ResultCol::OtherImpacts, impacts);
        ids.setTextMatrix(row, CompIdCol::Impacts, impacts);
        display.setTextMatrix(row, ResultCol::Economics, number(totals.economics));
        display.setTextMatrix(row, ResultCol::DataQuality, number(totals.quality_average()));
        ids.setTextMatrix(row, CompIdCol::ParentId, number(static_cast<double>(parent_id)));
        ids.setTextMatrix(row, CompIdCol::Modifiers, class_list);
        run.progress.set_value(QStringLiteral("ProgressBar_Comp"), i + 1);
    }
    round_display_columns(ctx.comp.CompGridDisplay, sep);
}

}  // namespace kestran
