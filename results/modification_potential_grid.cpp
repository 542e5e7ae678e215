#include "modification_potential_grid.h"

#include <QHash>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "assessment_run.h"
#include "calc_row_totals.h"
#include "dash_list.h"
#include "grid_titles.h"
#include "lowest_impacts.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "result_cells.h"
#include "run_workspace.h"
#include "text_routines.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

// The emissions and impact pair text of a `Farm Results` or `Mitigation Options` row.
struct ResultRow {
    QString tco2e;
    QString impacts;
};

struct CurrentResult {
    ResultRow values;
    QString modifiers;
};

// The first `Farm Results` row of each component.
QHash<long long, CurrentResult> read_current_results(Database& workspace) {
    QHash<long long, CurrentResult> current;
    TableRows rows(workspace, QStringLiteral("Farm Results"),
                   {"Comp ID", "tCO2e", "Other impacts", "Modifiers"});
    while (rows.next()) {
        const long long component_id = rows.whole(0);
        if (!current.contains(component_id))
            current.insert(component_id, {{rows.text(1), rows.text(2)}, rows.text(3)});
    }
    return current;
}

// A grid's class list as the workspace tables store it: as a key, with its outer dashes.
QString stored_key(const Grid& ids, int row, int col) {
    return QLatin1Char('-') + ids.TextMatrix(row, col) + QLatin1Char('-');
}

// The same from the grids `Farm Results` is written from, as the table would give them back:
// the ID as stored, the key with its outer dashes.
QHash<long long, CurrentResult> held_current_results(const Grid& ids, const Grid& display,
                                                     QChar sep) {
    QHash<long long, CurrentResult> current;
    for (int r = 1; r < ids.Rows(); ++r) {
        const long long component_id = cell_whole_id(ids.TextMatrix(r, CompIdCol::CompId), sep);
        if (!current.contains(component_id))
            current.insert(component_id, {{display.TextMatrix(r, ResultCol::CO2e),
                                           display.TextMatrix(r, ResultCol::OtherImpacts)},
                                          stored_key(ids, r, CompIdCol::Modifiers)});
    }
    return current;
}

using OptionKey = std::pair<long long, QString>;  // component ID and modifier key

// An affected component of a modification: where it stands now and the classes it would have.
struct Affected {
    const CurrentResult* current;
    OptionKey option;
};

// The component's current classes with the modification's class in place of the first
// variable class of the same modifier, as a modifier key.
QString option_key(AssessmentRun& run, const QString& current_key, const QString& class_id,
                   long long modifier_id) {
    RunContext& ctx = run.ctx;
    const CoreLookupTables& tables = run.lookups();
    split_modifier_list(tables, &run.wizard.List5(), current_key.mid(1, current_key.size() - 2), 1,
                        ctx.scratch.List1, ctx.scratch.List4, 0);
    for (int i = 0; i < ctx.scratch.List4.ListCount(); ++i) {
        if (get_class_modifier_id(tables, ctx.scratch.List4.List(i)) == modifier_id) {
            ctx.scratch.List4.RemoveItem(i);
            break;
        }
    }
    ctx.scratch.List4.AddItem(class_id);
    QStringList classes;
    for (const ListModel* list : {&ctx.scratch.List4, &ctx.scratch.List1})
        for (int i = 0; i < list->ListCount(); ++i) classes << list->List(i);
    const QString sorted =
        class_list_of_keys({QLatin1Char('-') + classes.join(QLatin1Char('-')) + QLatin1Char('-')},
                           ctx.scratch.SortGrid);
    return QLatin1Char('-') + sorted + QLatin1Char('-');
}

using WantedOptions = QHash<OptionKey, std::optional<ResultRow>>;

// The first `Mitigation Options` row of each wanted option, read in one pass; an option never
// tried stays nothing.
void read_options(Database& workspace, WantedOptions& wanted) {
    TableRows rows(workspace, QStringLiteral("Mitigation Options"),
                   {"Comp ID", "Modifiers", "tCO2e", "Other impacts"});
    while (rows.next()) {
        auto it = wanted.find({rows.whole(0), rows.text(1)});
        if (it != wanted.end() && !*it) *it = ResultRow{rows.text(2), rows.text(3)};
    }
}

// The same from the grids `Mitigation Options` is written from.
void held_options(const Grid& ids, const Grid& display, QChar sep, WantedOptions& wanted) {
    for (int r = 1; r < ids.Rows(); ++r) {
        auto it = wanted.find({cell_whole_id(ids.TextMatrix(r, MitiIdCol::CompId), sep),
                               stored_key(ids, r, MitiIdCol::Modifiers)});
        if (it != wanted.end() && !*it)
            *it = ResultRow{display.TextMatrix(r, ResultCol::CO2e),
                            display.TextMatrix(r, ResultCol::OtherImpacts)};
    }
}

// Per category of the potential list, the potential value less the current one (the potential
// value itself where the current list lacks the category).
QString net_impact_text(const ListModel& potential, const ListModel& current, QChar sep) {
    QStringList pairs;
    for (int p = 0; p < potential.ListCount(); ++p) {
        QString value = potential.List(p);
        for (int c = 0; c < current.ListCount(); ++c) {
            if (current.ItemData(c) != potential.ItemData(p)) continue;
            value = format_number(cell_number(value, sep) - cell_number(current.List(c), sep), sep);
            break;
        }
        pairs << QString::number(potential.ItemData(p)) + QLatin1Char(':') + value;
    }
    return pairs.join(QLatin1Char(';'));
}

double farm_total_emissions(Grid& CompGridDisplay, QChar sep) {
    double total = 0;
    for (int r = 1; r < CompGridDisplay.Rows(); ++r) {
        zero_if_empty(CompGridDisplay, r, ResultCol::CO2e);
        total += cell_number(CompGridDisplay.TextMatrix(r, ResultCol::CO2e), sep);
    }
    return total;
}

// The grid from the current results `read_current` gives and the options `read_options` finds.
template <typename ReadCurrent, typename ReadOptions>
void build_grid(AssessmentRun& run, ReadCurrent&& read_current, ReadOptions&& read_options) {
    RunContext& ctx = run.ctx;
    const CoreLookupTables& tables = run.lookups();
    const QChar sep = run.state.decimal_char();
    const auto number = [sep](double v) { return format_number(v, sep); };
    Grid& grid = ctx.miti.ModPotGrid;
    set_up_with_headers(grid, ModPotCol::Count, titles::ModPotGrid);
    const double farm_total = farm_total_emissions(ctx.comp.CompGridDisplay, sep);
    const Grid& classes = ctx.miti.ModMitiGridID;
    if (classes.Rows() < 2) return;

    const QHash<long long, CurrentResult> current = read_current();
    std::vector<std::vector<Affected>> affected(static_cast<std::size_t>(classes.Rows()));
    WantedOptions options;
    ListModel components;
    for (int r = 1; r < classes.Rows(); ++r) {
        const QString class_id = classes.TextMatrix(r, ModMitiIdCol::ClassId);
        const long long modifier_id = get_class_modifier_id(tables, class_id);
        dash_list_to_list(classes.TextMatrix(r, ModMitiIdCol::ComponentIds), components);
        for (int i = 0; i < components.ListCount(); ++i) {
            const long long component_id = cell_whole_id(components.List(i), sep);
            const auto it = current.constFind(component_id);
            // Every component with options was calculated; one without a result row has
            // nothing to compare.
            if (it == current.cend()) continue;
            const OptionKey key{component_id,
                                option_key(run, it->modifiers, class_id, modifier_id)};
            options.insert(key, std::nullopt);
            affected[static_cast<std::size_t>(r)].push_back({&*it, key});
        }
    }
    read_options(options);

    for (int r = 1; r < classes.Rows(); ++r) {
        run.progress.let_events_run();
        double current_sum = 0;
        double potential_sum = 0;
        ctx.impacts.Imp_List_CFarm2.Clear();
        ctx.impacts.Miti_Imp_List.Clear();
        for (const Affected& a : affected[static_cast<std::size_t>(r)]) {
            current_sum += cell_number(a.current->values.tco2e, sep);
            merge_lowest_impacts(a.current->values.impacts, ctx.impacts.Imp_List_CFarm1,
                                 ctx.impacts.Imp_List_CFarm2, sep);
            // A component whose changed classes were never tried cannot take the class: it
            // stays as it is rather than counting as emitting nothing.
            const std::optional<ResultRow>& option = options.value(a.option);
            const ResultRow& potential = option ? *option : a.current->values;
            potential_sum += cell_number(potential.tco2e, sep);
            merge_lowest_impacts(potential.impacts, ctx.impacts.Imp_List, ctx.impacts.Miti_Imp_List,
                                 sep);
        }
        const double potential = round_half_even(potential_sum, 2);
        const double reduction = current_sum - potential;
        const int row = append_row(grid);
        grid.setTextMatrix(row, ModPotCol::Modification,
                           ctx.miti.ModMitiGridDisplay.TextMatrix(r, ModMitiCol::ClassName));
        grid.setTextMatrix(row, ModPotCol::Potential, number(potential));
        grid.setTextMatrix(row, ModPotCol::Current, number(round_half_even(current_sum, 2)));
        grid.setTextMatrix(row, ModPotCol::Reduction,
                           current_sum == 0
                               ? QStringLiteral("0")
                               : number(round_half_even(100 * reduction / current_sum, 1)));
        grid.setTextMatrix(row, ModPotCol::ShareOfTotal,
                           farm_total > 0 ? number(round_half_even(100 * reduction / farm_total, 1))
                                          : QStringLiteral("0"));
        grid.setTextMatrix(row, ModPotCol::ClassId, classes.TextMatrix(r, ModMitiIdCol::ClassId));
        grid.setTextMatrix(row, ModPotCol::PotentialImpacts,
                           impact_list_text(ctx.impacts.Miti_Imp_List));
        grid.setTextMatrix(row, ModPotCol::CurrentImpacts,
                           impact_list_text(ctx.impacts.Imp_List_CFarm2));
        grid.setTextMatrix(
            row, ModPotCol::NetImpactChange,
            net_impact_text(ctx.impacts.Miti_Imp_List, ctx.impacts.Imp_List_CFarm2, sep));
    }
    grid.setCol(ModPotCol::ShareOfTotal);
    grid.Sort(Grid::SortNumericAscending);
}

}  // namespace

void build_modification_potential_grid(AssessmentRun& run) {
    std::optional<WorkspaceScope> workspace;
    build_grid(
        run,
        [&] {
            workspace.emplace(run);
            return read_current_results(workspace->db());
        },
        [&](WantedOptions& wanted) { read_options(workspace->db(), wanted); });
}

void build_modification_potential_grid(AssessmentRun& run, const Grid& component_ids,
                                       const Grid& component_display, const Grid& option_ids,
                                       const Grid& option_display) {
    const QChar sep = run.state.decimal_char();
    // Read before the farm's total turns empty emission cells into "0", as the table holds them.
    QHash<long long, CurrentResult> current =
        held_current_results(component_ids, component_display, sep);
    build_grid(
        run, [&] { return std::move(current); },
        [&](WantedOptions& wanted) { held_options(option_ids, option_display, sep, wanted); });
}

}  // namespace kestran
