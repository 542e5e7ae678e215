#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>
#include <memory>

#include "dialog_service.h"
#include "file_type_registration.h"
#include "main_window_model.h"
#include "page_writer.h"
#include "program_state.h"
#include "settings_store.h"
#include "window_opener.h"

namespace kestran {

// The windows the start-up opens itself.
class StartupWindows {
  public:
    virtual ~StartupWindows() = default;
    // Builds the main window over its model and runs its loading steps, without showing it.
    virtual MainWindowView& load_main_window(MainWindowModel& model) = 0;
    // Shows the loaded main window, modeless.
    virtual void show_main_window() = 0;
    // The about box, modal.
    virtual void show_about_box(ProgramState& state, SettingsStore& settings) = 0;
};

// The parts the start-up works through.
struct StartupParts {
    StartupWindows& windows;
    WindowOpener& opener;
    DialogService& dialogs;
    SettingsStore& settings;
    MainWindowModel::ExternalOpener open_externally;
    PageStamp stamp = PageStamp::program();  // the clock and version of the pages
};

struct StartupOptions {
    QStringList arguments;  // without the program's own name
    QString program_folder;
    QString program_path;    // the running executable, for the file-type registration
    QString runtime_folder;  // where the single-instance lock lives
    QString data_home;       // the user's data folder for the file types; empty registers none
    ToolRunner run_tool = run_tool_if_present;
};

// What the program keeps for its whole life once started.
struct StartupResult {
    int exit_code = 0;
    bool keep_running = false;  // false: end the program with exit_code now
    std::unique_ptr<QLockFile> instance_lock;
    std::unique_ptr<MainWindowModel> main_window;
};

inline const QString kProductName = QStringLiteral("KESTRAN_DB1");

// The start of the program, in order: refuse a second instance, take the command line, register
// the file types, set the database paths, make the workspace anew, read the locale and every
// setting, load the lookup tables, open the first window for the file given, show the summary
// or welcome page, and after an update reopen the updates tab. A start that cannot go on (no
// core database, or one that cannot be read or fails SQLite's integrity check) shows one message
// naming the file and returns a non-zero exit code.
StartupResult run_startup(ProgramState& state, StartupParts& parts, const StartupOptions& options);

}  // namespace kestran
