#pragma once

#include <QString>

#include "assessment_list.h"
#include "update_check.h"

class QWidget;

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;

// What the main window calls. The program folder is the folder of the running executable.

// The settings dialog, modal; with `updates_tab` it opens on "Software and Database Updates"
// after running the update check with its messages. The dialog's result code.
int show_settings_dialog(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                         QWidget* parent, bool updates_tab = false);

// The welcome page's silent check on the unseen dialog (which also installs a waiting
// downloader); sets `update_available`.
UpdateOutcome check_for_update(ProgramState& state, DialogService& dialogs, SettingsStore& store);

// `download_trigger` with the running program: starts KESTRAN_Downloader and ends the program
// when the user agrees.
void start_downloader_handoff(int item, ProgramState& state, DialogService& dialogs,
                              SettingsStore& store);

// The start-up's last step: consumes `Restart_Flag` and, when an update is still listed, shows
// the settings dialog on its updates tab.
void resume_after_handoff(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                          QWidget* parent);

// The assessment list `OpenModel`, modal. `hooks` show the wizard and ghost or un-ghost the
// main window's edit and run commands; folders open through the desktop. The caller rebuilds its
// recent-file items once the window has closed.
void show_assessment_list(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                          AssessmentListHooks hooks, QWidget* parent);

}  // namespace kestran
