#include "quick_mitigation_grid.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

#include "assessment_run.h"
#include "calculation_problems.h"
#include "component_evaluation.h"
#include "core_data_scope.h"
#include "dash_list.h"
#include "grid_titles.h"
#include "modifier_string.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"
#include "run_core_data.h"
#include "text_routines.h"

namespace kestran {
namespace {

// The fixed classes of a class list, numerically ascending and joined by "-".
QString fixed_classes(AssessmentRun& run, const QString& class_list) {
    RunContext& ctx = run.ctx;
    split_modifier_list(run.lookups(), &run.wizard.List5(), class_list, 1,
                        ctx.modifiers.ListModFixed, ctx.modifiers.ListModVar, 1);
    QStringList fixed;
    for (int i = 0; i < ctx.modifiers.ListModFixed.ListCount(); ++i)
        fixed << ctx.modifiers.ListModFixed.List(i);
    return class_list_of_keys({QLatin1Char('-') + fixed.join(QLatin1Char('-')) + QLatin1Char('-')},
                              ctx.scratch.SortGrid);
}

// Appends one grid line per pass over the component's chosen classes that finds an emission
// row; adds each line's current CO2e to `total`.
void add_component_lines(AssessmentRun& run, const QString& component_text, double& total) {
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    const QChar sep = state.decimal_char();
    const long long component_id = component_text.toLongLong();
    ctx.trial.MS_List.Clear();
    state.multi_class_modifier_id = 0;
    state.multi_class_pending = 0;
    // The label may name only a class handed out for this component.
    state.multi_class_label.clear();
    do {
        const QString classes = build_modifier_string_from_tree(
            run, QStringLiteral("Emissions"), component_id, ctx.modifiers.ListModFixed);
        // No chosen class makes the key "--", which no emission row holds: such a component
        // gets no line and no share of the total, and is searched like every unlisted one.
        const QString key = QLatin1Char('-') + classes + QLatin1Char('-');
        const FactorRow* row = run.core->factor_row(QStringLiteral("Emissions"), component_id, key);
        if (!row) break;
        const ComponentCo2e current = evaluate_component_calculations(
            run, component_id, {row->values[0], row->values[1], row->values[2], row->values[3]},
            row->modifiers);

        const QString fixed = fixed_classes(run, classes);
        // Without a known minimum for these fixed classes the lowest figure is 0: the component
        // keeps a potential, so removing components without one cannot drop it from the search
        // on the strength of a missing derived row.
        // A calculation the runs refuse takes no part in either figure.
        double lowest = 0.0;
        if (const EmissionsMinimumRow* minimum = run.core->emissions_minimum(component_id, fixed))
            lowest =
                evaluate_component_calculations(
                    run, component_id, {minimum->co2, minimum->ch4, minimum->n2o, minimum->co2e},
                    QLatin1Char('-') + fixed + QLatin1Char('-'))
                    .co2e.value_or(0);

        Grid& grid = ctx.miti.QuickMitGrid;
        const int r = append_row(grid);
        QString name = get_component_name(run.lookups(), component_id);
        if (!state.multi_class_label.isEmpty())
            name += QStringLiteral(": ") + state.multi_class_label;
        grid.setTextMatrix(r, QuickMitCol::Name, name);
        // A component whose every calculation here the runs refuse has no figure: its line
        // names it without one, and it takes no part in the total. One without an emission
        // calculation shows 0.
        if (!current.refused) {
            grid.setTextMatrix(r, QuickMitCol::Current,
                               format_number(current.co2e.value_or(0), sep));
            grid.setTextMatrix(r, QuickMitCol::Lowest, format_number(lowest, sep));
        }
        grid.setTextMatrix(r, QuickMitCol::CompId, component_text);
        total += current.co2e.value_or(0);
    } while (state.multi_class_pending != 0);
}

// Whether the line shows figures: one that has none shows no difference or share either.
bool has_figures(const Grid& grid, int r) {
    return !grid.TextMatrix(r, QuickMitCol::Current).isEmpty();
}

void fill_differences(Grid& grid, double total, QChar sep) {
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!has_figures(grid, r)) continue;
        const double difference = cell_number(grid.TextMatrix(r, QuickMitCol::Current), sep) -
                                  cell_number(grid.TextMatrix(r, QuickMitCol::Lowest), sep);
        grid.setTextMatrix(r, QuickMitCol::Difference, format_number(difference, sep));
        grid.setTextMatrix(r, QuickMitCol::Percent,
                           format_number(total == 0 ? 0 : difference / total * 100, sep));
    }
    for (int r = 1; r < grid.Rows(); ++r) {
        if (!has_figures(grid, r)) continue;
        for (int c = QuickMitCol::Current; c <= QuickMitCol::Difference; ++c)
            round_cell(grid, r, c, 2, sep);
        round_cell(grid, r, QuickMitCol::Percent, 1, sep);
    }
}

// Pads the figures of sub-items 1 to 4 with leading blanks so that the decimal separators (or
// the ends of whole numbers) of all items stand in one column.
void align_figures(ListViewModel& view, QChar sep) {
    const auto integer_width = [sep](const QString& text) {
        const qsizetype at = text.indexOf(sep);
        return at < 0 ? text.size() : at;
    };
    for (std::size_t s = 0; s < 4; ++s) {
        qsizetype widest = 0;
        for (int i = 1; i <= view.Count(); ++i)
            widest = std::max(widest, integer_width(view.ListItems(i).ListSubItems[s]));
        for (int i = 1; i <= view.Count(); ++i) {
            QString& text = view.ListItems(i).ListSubItems[s];
            if (text.isEmpty()) continue;
            text.prepend(QString(widest - integer_width(text), QLatin1Char(' ')));
        }
    }
}

}  // namespace

void build_quick_mitigation_grid(AssessmentRun& run) {
    const ProgramState& state = run.state;
    const QChar sep = state.decimal_char();
    Grid& grid = run.ctx.miti.QuickMitGrid;
    set_up_with_headers(grid, QuickMitCol::Count, titles::QuickMitGrid);
    const CoreDataScope core(run, CoreDataScope::kShare);

    double total = 0;
    TreeModel& tree = run.wizard.TreeView2();
    for (int n = 1; n <= tree.Count(); ++n) {
        run.progress.let_events_run();
        const TreeModel::Node& node = tree.node(n);
        if (!node.Checked || !get_dash_part(node.Key, 1).startsWith(QLatin1Char('S'))) continue;
        tree.setSelectedItem(n);
        add_component_lines(run, get_dash_part(node.Key, 2), total);
    }
    fill_differences(grid, total, sep);

    ListViewModel& view = run.wizard.ListView1();
    view.Clear();
    for (int r = 1; r < grid.Rows(); ++r) {
        std::vector<QString> sub_items;
        for (int c = QuickMitCol::Current; c <= QuickMitCol::CompId; ++c)
            sub_items.push_back(grid.TextMatrix(r, c));
        // A line without figures has no potential known to be 0: it stays in the search.
        const bool checked = state.auto_remove_zero_comp != 1 || !has_figures(grid, r) ||
                             cell_number(grid.TextMatrix(r, QuickMitCol::Percent), sep) != 0;
        view.Add(grid.TextMatrix(r, QuickMitCol::Name), std::move(sub_items), checked);
    }
    align_figures(view, sep);
    report_calculation_problems(run);
}

}  // namespace kestran
