/*
 * Opens the program's secondary windows on behalf of the model. Each one gets the shared state,
 * dialog service, settings and program folder, and is parented to whichever window is active at
 * that moment. The policy window, assessment list and administration receive callbacks that lead
 * back into `open_wizard`, `open_database_search` or `open_outside`, so they can open further
 * windows without depending on this class. Those callbacks capture `this`, so this object must
 * outlive every window it opens.
 */
#include "program_windows.h"

#include <QApplication>
#include <QDir>

#include "admin_window.h"
#include "my_msg.h"
#include "policy_central.h"
#include "policy_window_calculation.h"
#include "prof_wiz1.h"
#include "report_window_display.h"
#include "search_window_dialog.h"
#include "settings_entry_points.h"
#include "shell_open.h"

namespace kestran {

namespace {

// Looked up at each call and never stored, so a window opened from inside another modal window
// gets that window as its parent.
QWidget* active_window() { return QApplication::activeWindow(); }

}  // namespace

ProgramWindows::ProgramWindows(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                               QString program_folder)
    : state_(state),
      dialogs_(dialogs),
      settings_(settings),
      program_folder_(std::move(program_folder)) {}

// Both arguments are unused, so New and Edit open the wizard the same way.
void ProgramWindows::open_wizard(WizardOpening, const QString&) {
    QWidget* parent = active_window();
    const QString graphics = QDir(program_folder_).filePath(QStringLiteral("graphics"));
    // Declared before the wizard so that it outlives it, since the wizard is given `&report`. Its
    // question callback looks up the active window when the question is asked, not when the report
    // is made.
    ReportWindowDisplay report(
        state_.report_zoom, settings_, dialogs_, program_folder_,
        [this, graphics] {
            return ask_miti_calc_options(state_, settings_, graphics, active_window());
        },
        parent);
    ProfWiz1 wizard(state_, dialogs_, settings_, &report, parent);
    wizard.exec();
}

void ProgramWindows::open_settings() {
    show_settings_dialog(state_, dialogs_, settings_, active_window());
}

void ProgramWindows::open_settings_for_updates() {
    show_settings_dialog(state_, dialogs_, settings_, active_window(), true);
}

// Only `update_available == 1` counts as an update; any other value reads as none.
UpdateCheckResult ProgramWindows::silent_update_check() {
    return check_for_update(state_, dialogs_, settings_).update_available == 1
               ? UpdateCheckResult::UpdateListed
               : UpdateCheckResult::NoUpdate;
}

void ProgramWindows::open_assessment_list() {
    AssessmentListHooks hooks;
    hooks.show_wizard = [this] {
        open_wizard(WizardOpening::Edit, state_.current_assessment_path);
    };
    hooks.open_folder = [this](const QString& folder) { open_outside(folder, dialogs_); };
    show_assessment_list(state_, dialogs_, settings_, hooks, active_window());
}

void ProgramWindows::open_database_search(bool bookmarks_tab) {
    show_search_window(state_, dialogs_, settings_, active_window(), bookmarks_tab);
}

void ProgramWindows::open_policy_window() {
    PolicyOpeners openers;
    // The passed `ProgramState` is ignored and the wizard always opens as New.
    openers.run_wizard = [this](ProgramState&) { open_wizard(WizardOpening::New, QString()); };
    openers.show_search = [this] { open_database_search(false); };
    openers.open_document = [this](const QString& file) { open_outside(file, dialogs_); };
    // Builds a fresh calculation each time it is called, bound to the given page view and
    // progress.
    PolicyCalculationFactory calculation = [this](PolicyPageView& view, RunProgress& progress) {
        return std::make_unique<PolicyWindowCalculation>(state_, dialogs_, settings_, progress,
                                                         program_folder_, view);
    };
    PolicyCentral window(
        {state_, dialogs_, settings_, std::move(openers), program_folder_, std::move(calculation)},
        active_window());
    window.exec();
}

void ProgramWindows::open_administration() {
    show_administration(state_, dialogs_, settings_, program_folder_,
                        [this] { open_wizard(WizardOpening::New, QString()); });
}

}  // namespace kestran
