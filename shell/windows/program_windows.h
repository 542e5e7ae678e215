#pragma once

#include <QString>

#include "dialog_service.h"
#include "program_state.h"
#include "report_window_model.h"
#include "settings_store.h"
#include "window_opener.h"

namespace kestran {

// The windows of the running program behind the main window: the wizard (ending in the report
// window), the settings dialog and its update check, the assessment list and the database
// search. Each opens modal over the active window.
class ProgramWindows : public WindowOpener {
  public:
    ProgramWindows(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
                   QString program_folder);

    void open_wizard(WizardOpening opening, const QString& file) override;
    void open_settings() override;
    void open_settings_for_updates() override;
    UpdateCheckResult silent_update_check() override;
    void open_assessment_list() override;
    void open_policy_window() override;
    void open_database_search(bool bookmarks_tab) override;
    void open_administration() override;

  private:
    ProgramState& state_;
    DialogService& dialogs_;
    SettingsStore& settings_;
    QString program_folder_;
};

}  // namespace kestran
