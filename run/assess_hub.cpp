#include "assess_hub.h"

#include <QScopeGuard>

#include "assessment_run.h"
#include "busy_indicator.h"
#include "calculation_problems.h"
#include "component_calculation.h"
#include "component_results_grid.h"
#include "core_data_identity.h"
#include "core_data_scope.h"
#include "emissions_per_output.h"
#include "farm_state.h"
#include "grid_titles.h"
#include "mitigation3.h"
#include "mitigation_search.h"
#include "parent_totals_grid.h"
#include "predicates.h"
#include "program_state.h"
#include "run_timer.h"
#include "run_workspace.h"
#include "selected_class_costs.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "text_routines.h"
#include "workspace_tables.h"

namespace kestran {
namespace {

const char* const kMitigationBars[] = {"ProgressBar_Mit1", "ProgressBar2", "ProgressBar_Comp2",
                                       "ProgressBar_Rep1a", "ProgressBar_Rep1b"};

// 1 ticked, 0 clear; the grey state keeps the former value.
int check_value(int check, int former) { return check == 2 ? former : (check == 1 ? 1 : 0); }

void prepare_progress_page(AssessmentRun& run) {
    RunProgress& p = run.progress;
    const bool mitigation = run.state.no_mitigation != 1;
    p.set_enabled(QStringLiteral("Label2"), mitigation);
    if (!mitigation) {
        p.set_enabled(QStringLiteral("Label3"), false);
        p.set_enabled(QStringLiteral("Label5"), false);
    }
    p.set_visible(QStringLiteral("Label5"), mitigation);
    for (const char* bar : kMitigationBars) p.set_enabled(QString::fromLatin1(bar), mitigation);
    for (const char* bar :
         {"ProgressBar_Farm", "ProgressBar_Comp", "ProgressBar_Mit1", "ProgressBar_Comp2",
          "ProgressBar_Rep1a", "ProgressBar_Rep1b", "ProgressBar_Rep1", "ProgressBar_Rep2"})
        p.set_value(QString::fromLatin1(bar), 0);
    if (run.ctx.run_kind == 1)
        p.set_value(QStringLiteral("ProgressBar_Farm"), p.max(QStringLiteral("ProgressBar_Farm")));
}

void calculate_farm(AssessmentRun& run) {
    TreeModel& tree = run.wizard.TreeView2();
    RunProgress& p = run.progress;
    // Every run starts from no factor row read, so a calculation that reads none shows the same
    // modifiers in every run, never those of an earlier run's rows.
    run.ctx.trial.factor_row_modifiers.clear();
    p.set_max(QStringLiteral("ProgressBar_Farm"), tree.Count());
    for (int i = 1; i <= tree.Count(); ++i) {
        p.let_events_run();
        const TreeModel::Node& node = tree.node(i);
        if (node.Checked && get_dash_part(node.Key, 1).startsWith(QLatin1Char('S'))) {
            tree.setSelectedItem(i);
            const TreeModel::Node& parent = tree.node(node.Parent);
            run.ctx.trial.current_parent_text = parent.Text;
            run.ctx.trial.current_parent_id = get_dash_part(parent.Key, 2).toInt();
            do_calc(run, get_dash_part(node.Key, 2));
        }
        p.set_value(QStringLiteral("ProgressBar_Farm"), i);
    }
}

}  // namespace

void unique_var_mod_list(AssessmentRun& run) {
    ListModel& list = run.ctx.modifiers.lstUniqueVMC;
    list.Clear();
    TreeModel& tree = run.wizard.TreeView3();
    for (int i = 1; i <= tree.Count(); ++i) {
        const QString& key = tree.node(i).Key;
        if (!get_dash_part(key, 1).startsWith(QLatin1Char('M'))) continue;
        if (get_modifier_mod_type_in_wizard(run.lookups(), &run.wizard.List5(),
                                            get_dash_part(key, 2), 0) != 2)
            continue;
        for (int c = tree.first_child(i); c <= tree.last_child(i); ++c)
            list.AddItem(get_dash_part(tree.node(c).Key, 2));
    }
}

namespace {

void set_up_farm_grids(RunContext& ctx) {
    set_up_with_headers(ctx.comp.ParentGridID, ParentIdCol::Count);
    set_up_with_headers(ctx.comp.ParentGridDisplay, ParentCol::Count, titles::ParentGridDisplay);
    set_up_with_headers(ctx.comp.CompGridDisplay, ResultCol::Count, titles::CompGridDisplay);
    set_up_with_headers(ctx.calc.FarmCalsGrid, CalcCol::FarmCalsCount, titles::FarmCalsGrid);
    set_up_with_headers(ctx.comp.CompGridID, CompIdCol::Count, titles::CompGridID);
}

// The component results of the farm's calculation rows, through the workspace's table of them.
void build_component_rows(AssessmentRun& run) {
    save_farm_calcs(run);
    fill_distinct_ids(run.ctx.calc.FarmCalsGrid, CalcCol::CompId, run.ctx.components.List8);
    build_component_results_grid(run);
}

// The stages of a run after its options are read. False when the farm gives no calculation row.
bool run_stages(AssessmentRun& run, const RunTimer& timer) {
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    RunProgress& p = run.progress;

    const FarmState farm = farm_state(state, run.wizard);
    // Options kept from an earlier search stand only beside the core data they were worked from;
    // those of a file that records none are judged by the farm state alone.
    Database& core = run.core->database();
    const bool options_core_data =
        ctx.core_data.isEmpty() ||
        ctx.core_data == core_data_identity_as_recorded(ctx.core_data, core);
    ctx.core_data = core_data_identity(core);
    prepare_progress_page(run);
    if (state.no_mitigation != 1) unique_var_mod_list(run);

    set_up_farm_grids(ctx);

    p.set_visible(QStringLiteral("Label19"), false);
    p.set_visible(QStringLiteral("ProgressBar3"), false);
    p.set_visible(QStringLiteral("Frame5"), true);
    const QString status = p.status_text();
    p.set_status_text(QStringLiteral("Calculating..."));
    calculate_farm(run);
    p.set_status_text(status);
    p.repaint();

    if (ctx.calc.FarmCalsGrid.Rows() < 2) return false;

    build_component_rows(run);
    save_farm_results(run);

    state.calc_count = 0;
    // The options' economics are the change from the classes in use now: the basket's Apply
    // ticks others and runs again without passing the modifiers' step. A run without the search
    // keeps the options of the last one only beside the farm state they were worked from (the
    // basket's Apply carries them to the classes it ticks); beside any other they would be
    // shown, counted in the parents' potentials and saved as this farm's.
    if (state.no_mitigation == 0) {
        record_selected_class_costs(state, run.wizard.TreeView3());
        mitigation3(run);
        ctx.options_farm_state = farm;
    } else if (ctx.options_farm_state != farm || !options_core_data) {
        set_up_mitigation_grids(ctx);
        ctx.options_farm_state.reset();
    }
    ctx.options_calculated = state.no_mitigation == 0 || holds_mitigation_options(ctx.miti);
    ctx.earlier_basis.clear();

    fill_distinct_ids(ctx.calc.FarmCalsGrid, CalcCol::ParentId, ctx.components.List8);
    emissions_per_output(run);
    build_parent_totals_grid(run);
    ctx.run_kind = 0;

    const ElapsedTime elapsed = timer.finish();
    state.processing_time_text = elapsed.text;
    if (state.calc_count > 0)
        state.seconds_per_calc = static_cast<double>(elapsed.seconds) / state.calc_count;
    return true;
}

}  // namespace

std::optional<Grid> component_rows_now(AssessmentRun& run) {
    ProgramState state = run.state;
    RunContext ctx = run.ctx;
    SilentProgress progress;
    AssessmentRun quiet{state, ctx, run.wizard, progress, run.dialogs, run.settings, nullptr, {}};
    quiet.workspace = run.workspace;
    try {
        const CoreDataScope core(quiet, CoreDataScope::kFresh);
        WorkspaceScope workspace(quiet);
        // Never committed: the workspace keeps the tables of the results the wizard holds.
        const Transaction left_as_it_was(workspace.db());
        set_up_farm_grids(ctx);
        calculate_farm(quiet);
        if (ctx.calc.FarmCalsGrid.Rows() < 2) return std::nullopt;
        build_component_rows(quiet);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return ctx.comp.CompGridID;
}

bool assess_hub(AssessmentRun& run) {
    ProgramState& state = run.state;
    RunContext& ctx = run.ctx;
    const RunTimer timer;
    run.calculation_problems.clear();
    run.reported_problems.clear();

    state.auto_remove_zero_comp = check_value(run.wizard.Check1(), state.auto_remove_zero_comp);
    state.no_mitigation = check_value(run.wizard.Check7(), state.no_mitigation);
    // This run takes the ticks as given; a file that did not take them gives the program its
    // own values back once the run is over, so that Settings shows what the next start reads.
    const bool ticks_stored = !run.settings.SaveAndTell(
        settings::kMainApp, {{settings::kSettings, settings::kAutoRemoveZeroComp.name,
                              QString::number(state.auto_remove_zero_comp)},
                             {settings::kSettings, settings::kNoMitigation.name,
                              QString::number(state.no_mitigation)}});
    const auto ticks_as_stored = qScopeGuard([&] {
        if (ticks_stored) return;
        state.auto_remove_zero_comp = read_int16(run.settings, settings::kAutoRemoveZeroComp);
        state.no_mitigation = read_int16(run.settings, settings::kNoMitigation);
    });

    // A run that stops half-way leaves every grid as it was before it began.
    RunContext previous = ctx;
    bool done = false;
    try {
        // Scoped inside the try, so the pointer is normal again before any message is shown.
        const BusyPointer busy(&run.progress);
        const CoreDataScope core(run, CoreDataScope::kFresh);
        // One connection under the workspace's lock for the whole run, and one transaction
        // around its writes: a run that stops leaves the workspace tables as they were.
        WorkspaceScope workspace(run);
        Transaction writes(workspace.db());
        done = run_stages(run, timer);
        if (done) writes.commit();
    } catch (const std::exception& e) {
        ctx = std::move(previous);
        ctx.run_kind = 0;
        run.dialogs.MsgBox(QStringLiteral("The calculation could not be completed, so the "
                                          "previous results are kept:\n\n") +
                               QString::fromUtf8(e.what()),
                           msgbox::OKOnly + msgbox::Critical, QStringLiteral("Calculation failed"));
        report_calculation_problems(run);
        return false;
    }
    if (!done) {
        ctx = std::move(previous);
        run.dialogs.MsgBox(
            QStringLiteral(
                "None of the selected components could be calculated from the data given, "
                "so there are no results. Please check the selections and quantities."),
            msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Cannot proceed"));
        report_calculation_problems(run);
        return false;
    }
    // A settings file that did not take the ticks has been told of once this run already.
    if (ticks_stored && state.calc_count > 0) save_seconds_per_calc(state, run.settings);
    report_calculation_problems(run);
    return true;
}

}  // namespace kestran
