#include "wizard_session.h"

#include "assess_hub.h"
#include "assessment_run.h"
#include "assessment_run_step.h"
#include "core_data_identity.h"
#include "database.h"
#include "database_error.h"
#include "farm_items_not_in_core.h"
#include "farm_state.h"
#include "grid_titles.h"
#include "guarded_command.h"
#include "left_out_notice.h"
#include "one_field_lookups.h"
#include "processing_time_estimate.h"
#include "quick_mitigation_grid.h"
#include "report_follow_up.h"
#include "saved_farm_form.h"
#include "saved_result_grids.h"
#include "saved_results_loader.h"
#include "saved_totals_basis.h"
#include "sqlite_file_check.h"
#include "xsave_tables.h"

namespace kestran {

namespace {

constexpr double kNoTotal = -99;
const QString kLoadingBar = QStringLiteral("ProgressBar3");

// The saved farm name; empty when the file holds none, as a policy project read without its
// scenario's suffix does not.
QString saved_farm_name(const ProgramState& state) {
    try {
        Database db = Database::open_user_file(state.current_assessment_path);
        if (!db.has_table(QStringLiteral("XSave Farm") + xsave_suffix(state.xsave_scenario)))
            return {};
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        return {};
    }
    return get_saved_farm_field(state, state.current_assessment_path, QStringLiteral("Farm"));
}

// The core data the file records for its results; empty when it records none or cannot be
// read, its results then judged as those of a file an earlier version saved.
QString recorded_core_data(const ProgramState& state) {
    try {
        Database db = Database::open_user_file(state.current_assessment_path);
        return saved_results_core_data(db, state.xsave_scenario);
    } catch (const DatabaseError&) {
        return {};
    }
}

// The core data in use now, in the form `recorded` was worked in; empty when it cannot be read,
// which no record matches.
QString core_data_now(const ProgramState& state, const QString& recorded) {
    try {
        Database core = Database::open_for_reading(state.core_db_path);
        return core_data_identity_as_recorded(recorded, core);
    } catch (const DatabaseError&) {
        return {};
    }
}

}  // namespace

WizardSession::WizardSession(ProgramState& state, DialogService& dialogs, RunProgress& progress,
                             SettingsStore& settings, ReportDisplay* report, WindowHooks hooks)
    : state_(state),
      dialogs_(dialogs),
      progress_(progress),
      settings_(settings),
      report_(report),
      hooks_(std::move(hooks)),
      models_{TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2},
      rules_(state, models_, flags_),
      steps_(state, dialogs, models_, {ListView1, List6, MSFlexGrid4}, flags_, rules_),
      selection_(models_, ListView1),
      file_(state, dialogs, models_, flags_, stored_result_grids(ctx_), ctx_.core_data) {
    auto step5_run = [this](auto call) {
        AssessmentRun run{state_, ctx_, selection_, progress_, dialogs_, settings_, nullptr, {}};
        call(run);
    };
    steps_.set_step5_figures(
        [step5_run] {
            step5_run([](AssessmentRun& run) {
                const BusyPointer busy(&run.progress);
                build_quick_mitigation_grid(run);
                estimate_mitigation_calcs(run);
            });
        },
        [step5_run] { step5_run([](AssessmentRun& run) { estimate_mitigation_calcs(run); }); });
}

bool WizardSession::form_load() {
    wizard_opened(state_);
    selection_.check7 = state_.no_mitigation;
    selection_.check1 = state_.auto_remove_zero_comp;
    steps_.load();
    energy_sources.form_load();
    for (Grid* grid : {&ctx_.comp.CompGridDisplay, &ctx_.miti.MitiGridDisplay}) {
        grid->Clear();
        grid->setRows(1);
        grid->setCols(11);
    }
    // Until a mitigation search runs, the options and quantities pages show their tables'
    // headings alone; a run without the search writes them from these, and saved results
    // restored below take their place.
    set_up_with_headers(ctx_.miti.MitPotMain, MitPotMainCol::Count, titles::MitPotMain);
    set_up_with_headers(ctx_.miti.QuantMitGrid, QuantMitCol::Count, titles::QuantMitGrid);
    state_.saved_total_emissions = kNoTotal;
    state_.saved_total_sequestration = kNoTotal;
    state_.current_total_emissions = kNoTotal;
    state_.current_total_sequestration = kNoTotal;
    state_.saved_totals_gwp.reset();
    state_.saved_totals_left_out.reset();
    state_.saved_results_loaded = 0;
    state_.run_results_save_skipped = 0;
    state_.file_form_updated = 0;
    ctx_.options_calculated = false;
    if (!state_.policy_project_path.isEmpty())
        state_.current_assessment_path = state_.policy_project_path;
    if (state_.policy_mode != 0 || state_.current_assessment_path.isEmpty()) return false;
    loading_ = true;
    // The file as read from here on is the one a save must find again. A scenario of the open
    // policy project is checked against the project as the policy window read or wrote it.
    const QString& path = state_.current_assessment_path;
    if (path != state_.policy_project_path || !state_.file_stamps.knows(path))
        state_.file_stamps.record(path);
    state_.saved_total_emissions =
        get_saved_results_total(state_, state_.current_assessment_path, 1);
    state_.saved_total_sequestration =
        get_saved_results_total(state_, state_.current_assessment_path, 2);
    load_xsave_results_data(state_, stored_result_grids(ctx_), dialogs_);
    // The file's results are those of a calculation only with its totals, as the assessment
    // list reads them: without them ("Not calculated" there) the farm is calculated again.
    if (state_.saved_total_emissions == kNoTotal || state_.saved_total_sequestration == kNoTotal)
        state_.saved_results_loaded = 0;
    state_.saved_totals_gwp = saved_totals_gwp(state_, ctx_.comp.CompGridID);
    // The rows the saved totals were summed from: a run's own replace them in the grid.
    if (state_.saved_results_loaded == 1) saved_component_rows_ = ctx_.comp.CompGridID;
    ctx_.core_data = state_.saved_results_loaded == 1 ? recorded_core_data(state_) : QString();
    ctx_.options_calculated = holds_mitigation_options(ctx_.miti);
    return true;
}

bool WizardSession::Start() {
    loading_ = true;
    if (guarded([this] { load_saved_file(); })) return true;
    // What was read of the file is no change of the user's: closing asks nothing, writes nothing.
    flags_.unsaved_changes = 0;
    return false;
}

void WizardSession::load_saved_file() {
    file_.open_data(TreeView1, 1);
    file_.open_components();
    file_.open_mods();
    const std::optional<double> moved = file_.urea_moved();
    if (moved) {
        dialogs_.MsgBox(older_urea_form_note(*moved, state_.decimal_char()),
                        msgbox::OKOnly + msgbox::Information,
                        QStringLiteral("Assessment saved by an earlier version"));
        state_.file_form_updated = 1;
        // Totals the file holds were worked on its earlier form: a run of today's form has no
        // prior figure to stand beside.
        state_.saved_totals_gwp.reset();
    }
    if (!file_.not_in_core().isEmpty())
        dialogs_.MsgBox(kFarmItemsLeftOutText + QStringLiteral("\n\n") +
                            file_.not_in_core().join(QLatin1Char('\n')),
                        msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Missing data"));
    steps_.file_loaded();
    Text1_Change(saved_farm_name(state_));
    flags_.unsaved_changes = 0;
    progress_.set_visible(QStringLiteral("Label19"), true);
    progress_.set_visible(kLoadingBar, true);
    progress_.set_max(kLoadingBar, 6);
    progress_.set_value(kLoadingBar, 0);
    progress_.repaint();
    bool all_left = true;
    const std::pair<int (WizardSteps::*)(), int> leave_steps[] = {
        {&WizardSteps::next_from_enterprises, 1},
        {&WizardSteps::next_from_components, 2},
        {&WizardSteps::next_from_modifiers, 4},
        {&WizardSteps::next_from_quantities, 5}};
    for (const auto& [leave, bar] : leave_steps) {
        if ((steps_.*leave)() != 1) {
            all_left = false;
            break;
        }
        progress_.set_value(kLoadingBar, bar);
        changed();
    }
    if (all_left && state_.saved_results_loaded == 1 && state_.file_form_updated == 0)
        judge_saved_results();
    if (all_left && state_.wizard_mode != 1) {
        flags_.pending_run_kind = 0;
        run_assessment_step();
        state_.wizard_mode = 0;
        progress_.set_value(kLoadingBar, 6);
    }
    progress_.set_visible(QStringLiteral("Label19"), false);
    progress_.set_visible(kLoadingBar, false);
    loading_ = false;
    // The file still holds the earlier form: closing asks to save the one shown.
    if (state_.file_form_updated == 1) flags_.unsaved_changes = 1;
    changed();
}

void WizardSession::judge_saved_results() {
    AssessmentRun run{state_, ctx_, selection_, progress_, dialogs_, settings_, nullptr, {}};
    const std::optional<Grid> now = component_rows_now(run);
    // The options saved in the file stand beside a run of the farm it holds only when they were
    // worked from it, with today's warming potentials and core data, their own factor rows among
    // it.
    const SavedResultsBasis basis = judged_with_core_data(
        now ? saved_results_basis(saved_component_rows_, *now, state_.decimal_char())
            : SavedResultsBasis::Other,
        ctx_.core_data,
        ctx_.core_data.isEmpty() ? QString() : core_data_now(state_, ctx_.core_data));
    saved_basis_ = basis;
    if (basis == SavedResultsBasis::Same)
        ctx_.options_farm_state = farm_state(state_, selection_);
    else
        ctx_.earlier_basis = earlier_basis_text(basis, state_.gwp());
}

void WizardSession::next() {
    if (busy()) return;
    guarded([this] {
        if (steps_.step() == 5)
            run_assessment_step();
        else
            steps_.next();
    });
    changed();
}

void WizardSession::back() {
    if (busy()) return;
    guarded([this] { steps_.back(); });
    changed();
}

void WizardSession::run_assessment_step() {
    // A re-run asked for from the report window runs again here rather than inside the report.
    do {
        options_step_requested_ = false;
        kestran::run_assessment_step(state_, flags_, dialogs_,
                                     {[this] { return calculate(); }, [this] { html_report(); }});
    } while (state_.rerun_requested == 1);
    if (options_step_requested_) steps_.next_from_quantities();
    changed();
}

void WizardSession::Command12_Click() {
    if (busy() || steps_.step() != 5) return;
    guarded([this] {
        options_step_requested_ = false;
        html_report();
        // After the basket's Apply: calculate again at once, or go back to the options.
        if (state_.rerun_requested == 1)
            run_assessment_step();
        else if (options_step_requested_)
            steps_.next_from_quantities();
    });
    changed();
}

bool WizardSession::calculate() {
    progress_.set_caption(QStringLiteral("Label20"), QString());
    set_running(true);
    ctx_.run_kind = flags_.pending_run_kind;
    AssessmentRun run{state_, ctx_, selection_, progress_, dialogs_, settings_, nullptr, {}};
    const double estimate_basis = state_.seconds_per_calc;
    const bool done = assess_hub(run);
    if (done) ctx_.left_out.calculations = left_out_notice(run.reported_problems);
    // Totals read from the file are set beside the run's only as far as the rows saved with them
    // show them worked from the same calculations.
    if (done && !state_.saved_totals_left_out) {
        ctx_.left_out.saved_totals_lack =
            saved_totals_lack(saved_component_rows_, ctx_.comp.CompGridID, state_);
        ctx_.left_out.saved_totals_on_other_basis = saved_basis_ == SavedResultsBasis::Other;
        ctx_.left_out.saved_totals_on_other_potentials =
            saved_totals_on_other_potentials(state_, saved_component_rows_);
    }
    flags_.pending_run_kind = 0;
    // The run has timed its options: step 5, which the wizard shows again after the report,
    // must not go on calling its time unknown or estimating from the old rate.
    if (state_.seconds_per_calc != estimate_basis) estimate_mitigation_calcs(run);
    if (!done) {
        // No report follows to take the progress page away and give the controls back.
        progress_.set_visible(QStringLiteral("Frame2"), false);
        set_running(false);
    }
    return done;
}

void WizardSession::html_report() {
    // The wizard's trees hold nothing the core database lacks, so every result, calculated or
    // saved, leaves out what the file named of it.
    ctx_.left_out.items_not_in_core = file_.not_in_core();
    sum_carbon2(ctx_.comp.ParentGridDisplay, charts_, &progress_);
    const FarmState reported = farm_state(state_, selection_);
    set_running(true);
    if (report_) report_->html_report(state_, ctx_, charts_, TreeView3, progress_);
    progress_.set_visible(QStringLiteral("Frame2"), false);
    set_running(false);
    if (state_.rerun_requested != 1) return;
    // The basket's Apply ticks other classes of the farm the options were chosen from: they
    // stay beside the run that follows, searched or not.
    if (ctx_.options_farm_state == reported)
        ctx_.options_farm_state = farm_state(state_, selection_);
    flags_.pending_run_kind = 2;
    flags_.unsaved_changes = 1;
    const ReportFollowUp follow_up = follow_up_after_report(
        state_, [this] { return report_ ? report_->ask_miti_calc_options() : 0; });
    if (follow_up == ReportFollowUp::MitigationOptionsStep) {
        state_.rerun_requested = 0;
        options_step_requested_ = true;
    }
}

void WizardSession::run_assess_for_policy() {
    using Leave = int (WizardSteps::*)();
    const Leave leave_steps[] = {
        &WizardSteps::next_from_enterprises, &WizardSteps::next_from_components,
        &WizardSteps::next_from_modifiers, &WizardSteps::next_from_quantities};
    for (int step = steps_.step(); step <= 4; ++step) {
        if ((steps_.*leave_steps[step - 1])() != 1) {
            changed();
            return;
        }
        // Step 2 may pass over step 3 when no modifier applies.
        step = steps_.step() - 1;
    }
    flags_.pending_run_kind = 0;
    run_assessment_step();
    flags_.unsaved_changes = 1;
    changed();
}

void WizardSession::Check7_click(bool on) {
    selection_.check7 = on ? 1 : 0;
    steps_.Check7_click(on);
    changed();
}

void WizardSession::Check1_click(bool on) {
    selection_.check1 = on ? 1 : 0;
    steps_.Check1_click(on);
    changed();
}

void WizardSession::Text1_Change(const QString& text) {
    farm_name_ = text;
    state_.current_farm_name = text;
    flags_.unsaved_changes = 1;
}

bool WizardSession::save() { return may_save() && file_.mnuFileSave(); }

bool WizardSession::save_as() { return may_save() && file_.mnuFileSaveAs(); }

bool WizardSession::query_close() {
    if (busy()) return false;
    bool may_close = false;
    guarded([this, &may_close] {
        may_close =
            kestran::query_close(state_, flags_, dialogs_, farm_name_,
                                 {[this] { return save(); },
                                  [this] { run_assess_for_policy(); }, hooks_.focus_farm_name});
    });
    changed();
    return may_close;
}

void WizardSession::closed() {
    if (state_.current_assessment_path != state_.policy_project_path)
        state_.file_stamps.forget(state_.current_assessment_path);
    state_.file_form_updated = 0;
    state_.wizard_mode = 0;
    state_.rerun_requested = 0;
}

void WizardSession::changed() {
    if (hooks_.on_change) hooks_.on_change();
}

bool WizardSession::guarded(const std::function<void()>& command) {
    if (run_guarded(dialogs_, command)) return true;
    // The command stopped part way: the wizard takes clicks again, its progress page put away.
    loading_ = false;
    progress_.set_visible(QStringLiteral("Label19"), false);
    progress_.set_visible(kLoadingBar, false);
    progress_.set_visible(QStringLiteral("Frame2"), false);
    set_running(false);
    changed();
    return false;
}

void WizardSession::set_running(bool running) {
    running_ = running;
    if (hooks_.running) hooks_.running(running);
}

}  // namespace kestran
