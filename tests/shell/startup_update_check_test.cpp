// The first welcome page's update check against a server that refuses the connection, as the
// program starts: the real start-up, main window and program windows. The start says nothing
// and the welcome page offers the check; Help > Check for updates then says why it found none.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include "build_paths.h"
#include "core_test_db.h"
#include "file_bytes.h"
#include "main_window.h"
#include "program_windows.h"
#include "qt_startup_windows.h"
#include "settings_dialog.h"
#include "settings_keys.h"
#include "startup.h"

namespace kestran {
namespace {

const QString kCannotConnect = QStringLiteral(
    "Cannot connect to the update server. Please check that your internet connection is active.");

// An address on this machine whose port nothing listens on.
QString refusing_server() {
    QTcpServer closed;
    if (!closed.listen(QHostAddress::LocalHost)) return QString();
    const quint16 port = closed.serverPort();
    closed.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

// Closes the settings dialog once it shows, so that a modal dialog cannot hold the test.
class SettingsDialogCloser {
  public:
    SettingsDialogCloser() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* dialog = dynamic_cast<SettingsDialog*>(window);
                    dialog && dialog->isVisible()) {
                    shown = true;
                    dialog->reject();
                }
        });
        timer_.start(50);
    }
    bool shown = false;

  private:
    QTimer timer_;
};

TEST(StartupUpdateCheck, AnUnreachableServerIsSilentAtStartAndToldFromTheMenu) {
    test::TempCoreDatabase core;
    QTemporaryDir program;
    QTemporaryDir runtime;
    ASSERT_TRUE(QDir(program.path()).mkpath("dbases"));
    ASSERT_TRUE(QFile::copy(core.path(), program.filePath("dbases/kestran1.mdb")));
    ASSERT_TRUE(QFile::link(build_paths::program_dir() + QStringLiteral("/graphics"),
                            program.filePath("graphics")));
    QFile::remove(
        QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
            .fileName());
    SettingsStore settings;
    const QString server = refusing_server();
    ASSERT_FALSE(server.isEmpty());
    settings.SaveSetting(settings::kMainApp, settings::kSettings, settings::kUpdateServer.name,
                         server);
    settings.SaveSetting(settings::kMainApp, settings::kSettings, settings::kShowSplash.name,
                         QStringLiteral("0"));

    ProgramState state;
    ScriptedDialogService dialogs;
    ProgramWindows windows(state, dialogs, settings, program.path());
    QtStartupWindows startup_windows(program.path(), dialogs);
    StartupParts parts{startup_windows, windows, dialogs, settings, [](const QString&) {}};
    StartupOptions options;
    options.program_folder = program.path();
    options.program_path = program.filePath("KESTRAN_DB1");
    options.runtime_folder = runtime.path();
    const StartupResult started = run_startup(state, parts, options);
    ASSERT_TRUE(started.keep_running);
    ASSERT_NE(startup_windows.main_window(), nullptr);
    EXPECT_TRUE(startup_windows.main_window()->isVisible());

    for (const auto& asked : dialogs.asked())
        ADD_FAILURE() << "asked at start: " << asked.prompt.toStdString();
    EXPECT_EQ(state.update_available, 2);
    const QString welcome = QString::fromUtf8(test::read_all(program.filePath("welcome.htm")));
    EXPECT_TRUE(welcome.contains(QLatin1String("<a href=update.uuu>Check for updates.</a>")))
        << welcome.toStdString();
    EXPECT_FALSE(welcome.contains(QLatin1String("Updates are available")));

    dialogs.answer_msgbox(msgbox::OK);
    SettingsDialogCloser closer;
    startup_windows.main_window()->action("mnuHelpUpdates")->trigger();
    EXPECT_TRUE(closer.shown);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kCannotConnect);
    EXPECT_EQ(dialogs.asked()[0].title, "Cannot proceed");
}

}  // namespace
}  // namespace kestran
