#include "startup.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include "command_line.h"
#include "core_database_ready.h"
#include "database_error.h"
#include "desktop_folders.h"
#include "file_management.h"
#include "gwp_settings.h"
#include "locale_decimal.h"
#include "lookup_tables.h"
#include "norm_factors.h"
#include "number_text.h"
#include "settings_keys.h"
#include "user_database_files.h"

namespace kestran {
namespace {

constexpr int kAlreadyRunningExit = 1;
constexpr int kCannotStartExit = 2;

void read_decimal_separator(ProgramState& state) {
    state.decimal_separator = get_locale_info(0, LOCALE_SDECIMAL);
    state.decimal_separator_code =
        state.decimal_separator.isEmpty() ? 0 : state.decimal_separator.at(0).unicode();
}

void read_special_folders(ProgramState& state) {
    state.desktop_folder = get_special_folder_path(kDesktopFolder);
    state.documents_folder = get_special_folder_path(kDocumentsFolder);
}

// One message naming the file and why the program cannot start.
StartupResult cannot_start(StartupParts& parts, const QString& text) {
    parts.dialogs.MsgBox(text + QStringLiteral("\n\nKESTRAN cannot start."),
                         msgbox::OKOnly | msgbox::Critical, QStringLiteral("Cannot proceed"));
    StartupResult result;
    result.exit_code = kCannotStartExit;
    return result;
}

}  // namespace

StartupResult run_startup(ProgramState& state, StartupParts& parts, const StartupOptions& options) {
    StartupResult result;

    // 1. One instance per user: the lock is held until the program ends.
    QDir().mkpath(options.runtime_folder);
    result.instance_lock = std::make_unique<QLockFile>(
        QDir(options.runtime_folder).filePath(kProductName + QStringLiteral(".lock")));
    if (!result.instance_lock->tryLock(0) &&
        result.instance_lock->error() == QLockFile::LockFailedError) {
        parts.dialogs.MsgBox(kProductName + QStringLiteral(" is already running. Please use the "
                                                           "version that is already open."),
                             msgbox::OKOnly | msgbox::Exclamation, kProductName);
        result.instance_lock.reset();
        result.exit_code = kAlreadyRunningExit;
        return result;
    }

    // 2-3. The mode and the file named on the command line.
    const CommandLine line = parse_command_line(options.arguments);
    state.admin_mode = line.admin ? 1 : 0;
    bool bookmark_given = false;
    // Named by the file name of its location in every window, whichever folder it was given from.
    const QString given = absolute_file_path(line.path);
    switch (command_line_file(given)) {
        case CommandLineFile::FarmAssessment:
            state.current_assessment_path = given;
            break;
        case CommandLineFile::Bookmark:
            state.current_bookmark_path = given;
            bookmark_given = true;
            break;
        case CommandLineFile::PolicyProject:
            state.policy_project_path = given;
            break;
        case CommandLineFile::None:
            break;
    }

    // 4. File types, at every start; failures never stop it.
    const QDir folder(options.program_folder);
    if (!options.data_home.isEmpty())
        register_file_types(options.program_path, folder.filePath(QStringLiteral("graphics")),
                            options.data_home, options.run_tool);

    // 5-6. The databases.
    state.core_db_path = folder.filePath(QStringLiteral("dbases/kestran1.mdb"));
    state.files_db_path = folder.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    state.workspace_db_path = folder.filePath(QStringLiteral("dbases/KESTRAN_workspace.mdb"));
    if (!QFileInfo(state.core_db_path).isFile())
        return cannot_start(
            parts, QStringLiteral("The core database \"%1\" is missing.").arg(state.core_db_path));
    // An administration Save cut short leaves the core for this program alone to undo: every
    // later reading of it only reads. A core another program holds past the wait is told now,
    // after that one wait, and a damaged one before anything reads it.
    try {
        ready_core_database(state.core_db_path);
    } catch (const DatabaseError& error) {
        return cannot_start(parts, QString::fromUtf8(error.what()));
    }
    try {
        create_workspace_db(state.workspace_db_path, {state.core_db_path});
    } catch (const DatabaseError& error) {
        return cannot_start(parts,
                            QStringLiteral("The workspace database \"%1\" cannot be "
                                           "made: %2")
                                .arg(state.workspace_db_path, QString::fromUtf8(error.what())));
    }

    // 7-9. Locale and settings.
    read_decimal_separator(state);
    read_settings(state, parts.settings);
    for (const QString& not_as_stored : {gwps_not_as_stored_text(parts.settings),
                                         norm_factor_count_not_as_stored_text(parts.settings)}) {
        if (!not_as_stored.isEmpty())
            parts.dialogs.MsgBox(not_as_stored, msgbox::OKOnly | msgbox::Exclamation,
                                 QStringLiteral("Settings"));
    }
    read_decimal_separator(state);

    // 10. The lookup tables of the core database, read here so that a core that cannot be read
    // stops the start; every reader after asks for them as the core then stands.
    try {
        const auto lookups = state.core_lookup_tables();
        if (lookups->skipped_rows > 0)
            qWarning("%d rows of the core database could not be read and are left out",
                     lookups->skipped_rows);
    } catch (const DatabaseError& error) {
        return cannot_start(parts, core_unreadable_text(state.core_db_path, error));
    }

    // 11. The first window.
    result.main_window = std::make_unique<MainWindowModel>(
        MainWindowModel::Parts{state, parts.opener, parts.dialogs, parts.settings,
                               parts.open_externally, options.program_folder, parts.stamp});
    MainWindowModel& model = *result.main_window;
    const auto load_main = [&] {
        MainWindowView& view = parts.windows.load_main_window(model);
        model.attach(&view);
        model.refresh_recent_files();
        return &view;
    };
    if (!state.current_assessment_path.isEmpty()) {
        MainWindowView* view = load_main();
        read_special_folders(state);
        view->set_busy(true);
        const auto normal_pointer = qScopeGuard([view] { view->set_busy(false); });
        const QString path = state.current_assessment_path;
        state.current_assessment_path.clear();
        if (!model.open_assessment_file(path)) state.current_farm_name.clear();
        model.pages().show_assessment_summary();
        model.set_assessment_commands(!state.current_assessment_path.isEmpty());
        parts.windows.show_main_window();
    } else if (!state.policy_project_path.isEmpty() || bookmark_given) {
        MainWindowView* view = load_main();
        read_special_folders(state);
        {
            view->set_busy(true);
            const auto normal_pointer = qScopeGuard([view] { view->set_busy(false); });
            model.pages().show_assessment_summary();
            parts.windows.show_main_window();
        }
        if (bookmark_given)
            parts.opener.open_database_search(true);
        else
            model.open_policy_window();
    } else {
        if (state.show_splash == 1) parts.windows.show_about_box(state, parts.settings);
        load_main();
        parts.windows.show_main_window();
        read_special_folders(state);
        if (state.show_open_files == 1) model.open_assessment_list();
    }

    // 12. The page for what is open now; the first welcome page asks for updates.
    model.repaint();
    model.show_summary();

    // 13. After an update: reopen the updates tab while an update is still listed.
    const QString restart = parts.settings.GetSetting(settings::kMainApp, settings::kSettings,
                                                      settings::kRestartFlag.name,
                                                      settings::kRestartFlag.default_value);
    if (parse_number(restart.trimmed(), state.decimal_char()) == 1.0) {
        parts.settings.SaveAndTell(settings::kMainApp, settings::kSettings,
                                   settings::kRestartFlag.name, QStringLiteral("0"));
        if (state.update_available == 1) parts.opener.open_settings_for_updates();
    }

    result.keep_running = true;
    return result;
}

}  // namespace kestran
