// KESTRAN_DB1: the main program.
//   KESTRAN_DB1 [--admin] [FILE]

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

#include "free_memory.h"
#include "guarded_application.h"
#include "main_window.h"
#include "page_drawing.h"
#include "program_windows.h"
#include "qt_dialog_service.h"
#include "qt_startup_windows.h"
#include "settings_store.h"
#include "shell_open.h"
#include "startup.h"
#include "window_opener.h"

int main(int argc, char** argv) {
    kestran::give_large_blocks_back_at_once();
    // The page area's web engine shares its drawing context with the window.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kestran::prepare_page_drawing();
    kestran::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(kestran::kProductName);
    QApplication::setOrganizationName(QStringLiteral("KESTRAN"));

    const QString program_folder = QApplication::applicationDirPath();
    kestran::ProgramState state;
    kestran::QtDialogService dialogs;
    app.guard_with(dialogs);
    kestran::SettingsStore settings;
    settings.tell_failures_through(&dialogs);
    kestran::ProgramWindows windows(state, dialogs, settings, program_folder);
    kestran::QtStartupWindows startup_windows(program_folder, dialogs);
    // Page links reach the opener inside the browser's navigation callback: the page, or the
    // message saying it cannot be shown, waits for the event loop.
    kestran::StartupParts parts{
        startup_windows, windows, dialogs, settings, [&dialogs](const QString& target) {
            QTimer::singleShot(0, [target, &dialogs] { kestran::open_outside(target, dialogs); });
        }};
    kestran::StartupOptions options;
    options.arguments = QApplication::arguments().mid(1);
    options.program_folder = program_folder;
    options.program_path = QApplication::applicationFilePath();
    options.runtime_folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    options.data_home = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);

    kestran::StartupResult started = kestran::run_startup(state, parts, options);
    if (!started.keep_running) return started.exit_code;
    return app.exec();
}
