#include "mitigation_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <vector>

#include "assessment_run.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "list_fillers.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "result_cells.h"
#include "text_routines.h"
#include "trial_equation.h"
#include "trial_recalculation.h"

namespace kestran {
namespace {

constexpr int kLevels = 12;

// The candidate classes of one nesting level: a fixed modifier's one current class, or every
// class of a variable modifier.
struct Level {
    std::vector<long long> classes;
    int selected = -1;  // index into classes; -1 none
};

// The trial key of one factor table: the classes of the trial that the table knows for the
// component, ascending, as "-a-b-" (empty when none).
QString trial_key(const std::array<Level, kLevels>& levels, long long component_id,
                  const ClassFlagTable& flags) {
    std::array<long long, kLevels> ids;
    std::size_t count = 0;
    for (const Level& level : levels)
        if (level.selected >= 0) {
            const long long c = level.classes[static_cast<std::size_t>(level.selected)];
            if (flags(component_id, c)) ids[count++] = c;
        }
    if (count == 0) return {};
    std::sort(ids.begin(), ids.begin() + count);
    // Every trial builds three keys: they are written out in one buffer, not piece by piece.
    std::array<char, kLevels * 21 + 1> text;
    char* end = text.data();
    *end++ = '-';
    for (std::size_t i = 0; i < count; ++i) {
        end = std::to_chars(end, text.data() + text.size(), ids[i]).ptr;
        *end++ = '-';
    }
    return QString::fromLatin1(text.data(), end - text.data());
}

void run_trial(AssessmentRun& run, const CoreLookupTables& tables,
               const std::array<Level, kLevels>& levels, long long component_id,
               TrialEquations& equations) {
    const TrialKeys keys{trial_key(levels, component_id, tables.comp_class_emissions),
                         trial_key(levels, component_id, tables.comp_class_sequestration),
                         trial_key(levels, component_id, tables.comp_class_other_impacts)};
    miti_calc5_new(run, component_id, keys, &equations);
}

// Visits every combination of the leading non-empty levels in odometer order, the last level
// fastest; levels after the first empty one keep the selection they were given.
void search_combinations(AssessmentRun& run, const CoreLookupTables& tables,
                         std::array<Level, kLevels>& levels, int level_count,
                         long long component_id, TrialEquations& equations) {
    int depth = 0;
    while (depth < kLevels && !levels[static_cast<std::size_t>(depth)].classes.empty()) ++depth;
    long long product = 1;
    for (int i = 0; i < level_count; ++i)
        product *= static_cast<long long>(levels[static_cast<std::size_t>(i)].classes.size());
    RunProgress& p = run.progress;
    const int bar_max = product == 0 ? 1 : static_cast<int>(std::min<long long>(product, 1 << 30));
    p.set_max(QStringLiteral("ProgressBar2"), bar_max);
    int bar = 0;
    const auto step = [&] {
        bar = std::min(bar + 1, bar_max);
        p.set_value(QStringLiteral("ProgressBar2"), bar);
    };
    if (depth == 0) {
        run_trial(run, tables, levels, component_id, equations);
        step();
        return;
    }
    std::array<int, kLevels> index{};
    for (int k = 0; k < depth; ++k) levels[static_cast<std::size_t>(k)].selected = 0;
    for (;;) {
        run_trial(run, tables, levels, component_id, equations);
        step();
        int k = depth - 1;
        while (k >= 0) {
            Level& level = levels[static_cast<std::size_t>(k)];
            if (++index[static_cast<std::size_t>(k)] < static_cast<int>(level.classes.size())) {
                level.selected = index[static_cast<std::size_t>(k)];
                break;
            }
            index[static_cast<std::size_t>(k)] = 0;
            level.selected = 0;
            --k;
        }
        if (k < 0) break;
    }
}

// Sets up the nesting levels of one component from its current classes and returns how many
// there are; nothing when the classes belong to more modifiers than there are levels.
std::optional<int> set_up_levels(AssessmentRun& run, const QString& modifier_text,
                                 std::array<Level, kLevels>& levels) {
    RunContext& ctx = run.ctx;
    const CoreLookupTables& tables = run.lookups();
    split_modifier_list(tables, &run.wizard.List5(), modifier_text, 2, ctx.modifiers.ClsList,
                        ctx.modifiers.ListModVar, 0);
    ctx.modifiers.Modcentral.Clear();
    std::vector<long long> modifiers;
    std::vector<long long> classes;
    for (int i = 0; i < ctx.modifiers.ClsList.ListCount(); ++i) {
        const long long c = ctx.modifiers.ClsList.List(i).toLongLong();
        classes.push_back(c);
        const long long m = get_class_modifier_id(tables, c);
        if (std::find(modifiers.begin(), modifiers.end(), m) != modifiers.end()) continue;
        modifiers.push_back(m);
        ctx.modifiers.Modcentral.AddItem(QString::number(m));
    }
    if (modifiers.size() > static_cast<std::size_t>(kLevels)) return std::nullopt;
    for (std::size_t i = 0; i < modifiers.size(); ++i) {
        Level& level = levels[i];
        ListModel& list = ctx.modifiers.ModCls[i];
        const long long m = modifiers[i];
        if (get_modifier_mod_type_in_wizard(tables, &run.wizard.List5(), m, 0) == 1) {
            const auto own = std::find_if(classes.begin(), classes.end(), [&](long long c) {
                return get_class_modifier_id(tables, c) == m;
            });
            list.AddItem(QString::number(*own));
            level.classes.push_back(*own);
            // The farm's class of a fixed modifier belongs to every trial, wherever the level
            // stands.
            level.selected = 0;
        } else {
            fill_modifier_classes_list(run.state, list, m, 2);
            for (int e = 0; e < list.ListCount(); ++e)
                level.classes.push_back(list.List(e).toLongLong());
            level.selected = level.classes.empty() ? -1 : 0;
        }
    }
    return static_cast<int>(modifiers.size());
}

}  // namespace

void build_miti_pot_grid(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    const QChar sep = run.state.decimal_char();
    const Grid& display = ctx.miti.MitiGridDisplay;
    Grid& ids = ctx.miti.MitiGridID;
    const Grid& components = ctx.comp.CompGridDisplay;
    Grid& pot = ctx.miti.MitiPotGrid;
    pot.setRows(display.Rows());
    pot.setCols(MitiPotCol::Count);
    for (int c = 0; c < MitiPotCol::Count; ++c) pot.setTextMatrix(0, c, titles::MitiPotGrid[c]);
    // Cells are copied as they are held and read without their text written out: a search
    // ranks every option here.
    QString buffer;
    double farm_total = 0;
    for (int r = 1; r < components.Rows(); ++r)
        farm_total += cell_value(components, r, ResultCol::CO2e, sep, buffer).value_or(0.0);
    run.progress.set_max(QStringLiteral("ProgressBar_Rep1a"), display.Rows() - 1);
    // Component rows by ID, first row of an ID winning, so each option finds its current figures at
    // once.
    QHash<float, int> component_row;
    for (int r = ctx.comp.CompGridID.Rows() - 1; r >= 1; --r)
        component_row.insert(
            static_cast<float>(
                cell_value(ctx.comp.CompGridID, r, CompIdCol::CompId, sep, buffer).value_or(0.0)),
            r);
    for (int r = 1; r < display.Rows(); ++r) {
        run.progress.let_events_run();
        copy_cell(display, r, ResultCol::Name, pot, r, MitiPotCol::Name);
        copy_cell(display, r, ResultCol::CO2e, pot, r, MitiPotCol::Potential);
        copy_cell(ids, r, MitiIdCol::CompId, pot, r, MitiPotCol::CompId);
        copy_cell(display, r, ResultCol::Economics, pot, r, MitiPotCol::Cost);
        const float id = static_cast<float>(zeroed_cell_number(ids, r, MitiIdCol::CompId, sep));
        const auto found = component_row.constFind(id);
        if (found != component_row.constEnd()) {
            copy_cell(components, *found, ResultCol::CO2e, pot, r, MitiPotCol::Current);
            const double current =
                cell_value(components, *found, ResultCol::CO2e, sep, buffer).value_or(0.0);
            const double potential =
                cell_value(pot, r, MitiPotCol::Potential, sep, buffer).value_or(0.0);
            const double reduction =
                current == 0 ? 0 : round_half_even(100 * (potential - current) / current, 1);
            const double share =
                farm_total > 0 ? round_half_even(100 * (current - potential) / farm_total, 2) : 0;
            pot.setNumber(r, MitiPotCol::Reduction, reduction, sep);
            pot.setNumber(r, MitiPotCol::ShareOfTotal, share, sep);
        }
        run.progress.set_value(QStringLiteral("ProgressBar_Rep1a"), r);
    }
    pot.setCol(MitiPotCol::ShareOfTotal);
    pot.Sort(Grid::SortNumericAscending);
}

void zero_empty_option_components(RunContext& ctx) {
    QString buffer;
    for (int r = 1; r < ctx.miti.MitiGridID.Rows(); ++r)
        zero_if_empty(ctx.miti.MitiGridID, r, MitiIdCol::CompId, buffer);
}

void set_up_option_grids(RunContext& ctx) {
    set_up_with_headers(ctx.miti.MitiGridDisplay, ResultCol::Count, titles::CompGridDisplay);
    set_up_with_headers(ctx.miti.MitiGridID, MitiIdCol::Count, titles::MitiGridID);
    set_up_with_headers(ctx.calc.MitiCalcsGrid, CalcCol::MitiCalcsCount, titles::MitiCalcsGrid);
}

void set_up_mitigation_grids(RunContext& ctx) {
    set_up_option_grids(ctx);
    MitigationGrids& miti = ctx.miti;
    set_up_with_headers(miti.MitiPotGrid, MitiPotCol::Count, titles::MitiPotGrid);
    set_up_with_headers(miti.ModMitiGridDisplay, ModMitiCol::Count, titles::ModMitiGridDisplay);
    set_up_with_headers(miti.ModMitiGridID, ModMitiIdCol::Count);
    set_up_with_headers(miti.ModPotGrid, ModPotCol::Count, titles::ModPotGrid);
    set_up_with_headers(miti.MitPotMain, MitPotMainCol::Count, titles::MitPotMain);
    set_up_with_headers(miti.QuantMitGrid, QuantMitCol::Count, titles::QuantMitGrid);
}

QStringList search_mitigation_options(AssessmentRun& run) {
    RunContext& ctx = run.ctx;
    RunProgress& p = run.progress;
    const CoreLookupTables& tables = run.lookups();
    set_up_option_grids(ctx);
    p.set_max(QStringLiteral("ProgressBar_Mit1"), ctx.comp.CompGridID.Rows() - 1);
    const QString status = p.status_text();
    p.set_status_text(QStringLiteral("Calculating..."));

    QStringList too_many_modifiers;
    // Each calculation's equation is prepared at its first trial and serves all the others.
    TrialEquations equations;
    for (int r = 1; r < ctx.comp.CompGridID.Rows(); ++r) {
        p.let_events_run();
        zero_if_empty(ctx.comp.CompGridID, r, CompIdCol::Sequestration);
        const long long component_id =
            truncated_whole(parse_number(ctx.comp.CompGridID.TextMatrix(r, CompIdCol::CompId),
                                         run.state.decimal_char())
                                .value_or(0.0))
                .value_or(0);
        p.set_caption(QStringLiteral("Label20"), get_component_name(tables, component_id));
        if (is_option_unchecked(&run.wizard.ListView1(), component_id) != 1) {
            for (ListModel& list : ctx.modifiers.ModCls) list.Clear();
            std::array<Level, kLevels> levels;
            if (const std::optional<int> level_count = set_up_levels(
                    run, ctx.comp.CompGridID.TextMatrix(r, CompIdCol::Modifiers), levels))
                search_combinations(run, tables, levels, *level_count, component_id, equations);
            else
                too_many_modifiers << get_component_name(tables, component_id);
        }
        p.set_value(QStringLiteral("ProgressBar_Mit1"), r);
    }

    p.set_status_text(status);
    p.set_value(QStringLiteral("ProgressBar2"), 0);
    p.repaint();
    p.set_caption(QStringLiteral("Label20"), QString());
    return too_many_modifiers;
}

}  // namespace kestran
