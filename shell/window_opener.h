#pragma once

#include <QString>

namespace kestran {

// What the wizard is opened for: a blank new assessment, or the current assessment file for
// editing or for a run.
enum class WizardOpening { New, Edit, Run };

// What the silent update check found.
enum class UpdateCheckResult { NoUpdate, UpdateListed };

// The windows of other parts of the program, as the main window and the start-up open them.
// Every call returns when the window it opens has closed (the administration console, shown
// modeless, returns at once). The globals of the program state carry the parameters, as the
// wizard expects them (`current_assessment_path`, `wizard_mode`).
class WindowOpener {
  public:
    virtual ~WindowOpener() = default;

    // The wizard, modal. `file` is the current assessment for Edit and Run, empty for New.
    virtual void open_wizard(WizardOpening opening, const QString& file) = 0;
    // The settings dialog, modal, on its first tab.
    virtual void open_settings() = 0;
    // The settings dialog loaded unseen on its updates tab, its update check run with messages,
    // then shown modal (Help > Check for updates, the update link, the restart after an update).
    virtual void open_settings_for_updates() = 0;
    // The settings dialog loaded unseen and its update check run silently: the outcome of the
    // first welcome page of a run. Must return within a few seconds, whatever the network does;
    // a server that cannot be reached gives NoUpdate.
    virtual UpdateCheckResult silent_update_check() = 0;
    // The assessment list, modal.
    virtual void open_assessment_list() = 0;
    // The policy window, modal; it opens `policy_project_path` when one is set.
    virtual void open_policy_window() = 0;
    // The database search window, modal; on its bookmarks tab when asked (a bookmark file was
    // named on the command line).
    virtual void open_database_search(bool bookmarks_tab) = 0;
    // The administration console, modeless.
    virtual void open_administration() = 0;
};

// Opens nothing and finds no update: the program's opener until the other windows are wired.
class NoWindowOpener : public WindowOpener {
  public:
    void open_wizard(WizardOpening, const QString&) override {}
    void open_settings() override {}
    void open_settings_for_updates() override {}
    UpdateCheckResult silent_update_check() override { return UpdateCheckResult::NoUpdate; }
    void open_assessment_list() override {}
    void open_policy_window() override {}
    void open_database_search(bool) override {}
    void open_administration() override {}
};

}  // namespace kestran
