#include "assessment_run_step.h"

namespace kestran {

void run_assessment_step(ProgramState& state, WizardFlags& flags, DialogService& dialogs,
                         const RunStepActions& actions) {
    bool show_saved = false;
    if (flags.pending_run_kind == 0 && state.rerun_requested == 0) {
        if (state.saved_results_loaded == 1 && state.policy_project_path.isEmpty())
            show_saved = dialogs.MsgBox(QStringLiteral("Would you like to load the results "
                                                       "previously calculated and saved (Yes) or "
                                                       "recalculate the results (No)?"),
                                        msgbox::YesNo + msgbox::Question,
                                        QStringLiteral("Display previous results")) == msgbox::Yes;
        if (!show_saved) flags.pending_run_kind = state.no_mitigation == 1 ? 1 : 2;
    }
    const bool failed =
        !show_saved && flags.pending_run_kind > 0 && actions.calculate && !actions.calculate();
    state.rerun_requested = 0;
    if (!failed && actions.show_report) actions.show_report();
}

void wizard_opened(ProgramState& state) { state.rerun_requested = 0; }

bool query_close(ProgramState& state, const WizardFlags& flags, DialogService& dialogs,
                 const QString& farm_name, const CloseActions& actions) {
    const bool policy = !state.policy_project_path.isEmpty();
    if (flags.pending_run_kind != 0 && policy) {
        const int answer = dialogs.MsgBox(
            QStringLiteral("You need to run the assessment in order to use this data in the "
                           "Policy Assessment. Would you like to use do this now?"),
            msgbox::YesNoCancel + msgbox::Critical, QStringLiteral("Run Assessment Required"));
        if (answer == msgbox::Cancel) return false;
        if (answer == msgbox::Yes) {
            if (actions.run_for_policy) actions.run_for_policy();
            return false;
        }
    }
    if (policy && farm_name.isEmpty() &&
        dialogs.MsgBox(QStringLiteral("Farm name is blank. Would you like to add a farm name so "
                                      "that you can differentiate between baseline and future "
                                      "scenarios?"),
                       msgbox::YesNo + msgbox::Question,
                       QStringLiteral("Farm name blank")) == msgbox::Yes) {
        if (actions.focus_farm_name) actions.focus_farm_name();
        return false;
    }
    if (flags.unsaved_changes == 1) {
        const int answer =
            dialogs.MsgBox(QStringLiteral("Do you want to save changes to your data?"),
                           msgbox::YesNoCancel + msgbox::Question, QStringLiteral("Save changes"));
        if (answer == msgbox::Cancel) return false;
        // A save that did not happen (its file dialog cancelled, say) keeps the wizard open, so
        // the changes are not lost.
        if (answer == msgbox::Yes && !(actions.save && actions.save())) return false;
    }
    state.wizard_mode = 0;
    state.rerun_requested = 0;
    return true;
}

}  // namespace kestran
