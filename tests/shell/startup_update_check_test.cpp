// The first welcome page's update check as the program starts, against a server that refuses
// the connection, one that holds it without an answer and an address the program will not use:
// the real start-up, main window and program windows. The start says nothing and the welcome
// page offers the check; Help > Check for updates, afterwards or while the start's check waits,
// says why it found none.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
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
#include "update_server.h"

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

// The program folder with the core database and the graphics, a clean settings store naming
// `server` as the update server, and the real start-up up to its first window.
class StartupUpdateCheck : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(program.path()).mkpath("dbases"));
        ASSERT_TRUE(QFile::copy(core.path(), program.filePath("dbases/kestran1.mdb")));
        ASSERT_TRUE(QFile::link(build_paths::program_dir() + QStringLiteral("/graphics"),
                                program.filePath("graphics")));
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        settings.SaveSetting(settings::kMainApp, settings::kSettings, settings::kShowSplash.name,
                             QStringLiteral("0"));
    }

    StartupResult start(const QString& server) {
        settings.SaveSetting(settings::kMainApp, settings::kSettings,
                             settings::kUpdateServer.name, server);
        StartupParts parts{startup_windows, windows, dialogs, settings, [](const QString&) {}};
        StartupOptions options;
        options.program_folder = program.path();
        options.program_path = program.filePath("KESTRAN_DB1");
        options.runtime_folder = runtime.path();
        return run_startup(state, parts, options);
    }
    void help_check_for_updates() {
        startup_windows.main_window()->action("mnuHelpUpdates")->trigger();
    }

    test::TempCoreDatabase core;
    QTemporaryDir program;
    QTemporaryDir runtime;
    SettingsStore settings;
    ProgramState state;
    ScriptedDialogService dialogs;
    ProgramWindows windows{state, dialogs, settings, program.path()};
    QtStartupWindows startup_windows{program.path(), dialogs};
};

TEST_F(StartupUpdateCheck, AnUnreachableServerIsSilentAtStartAndToldFromTheMenu) {
    const QString server = refusing_server();
    ASSERT_FALSE(server.isEmpty());
    const StartupResult started = start(server);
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
    help_check_for_updates();
    EXPECT_TRUE(closer.shown);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kCannotConnect);
    EXPECT_EQ(dialogs.asked()[0].title, "Cannot proceed");
}

// Help > Check for updates while the start-up's silent check still waits for a server that took
// the connection and never answers: the user's check runs inside that wait, yet it is the user's
// and tells its outcome. The server holds the start-up's connection until the user's check has
// ended, and closes the user's at once, so nothing here waits on a clock.
TEST_F(StartupUpdateCheck, TheMenusCheckDuringTheStartsWaitTellsItsOutcome) {
    QTcpServer holding;
    ASSERT_TRUE(holding.listen(QHostAddress::LocalHost));
    QPointer<QTcpSocket> held;
    bool asked_during_wait = false;
    SettingsDialogCloser closer;
    QObject::connect(&holding, &QTcpServer::newConnection, [&] {
        while (QTcpSocket* connection = holding.nextPendingConnection()) {
            if (held) {
                connection->abort();
                continue;
            }
            held = connection;
            QTimer::singleShot(0, [&] {
                asked_during_wait = state.update_available == 0;
                dialogs.answer_msgbox(msgbox::OK);
                help_check_for_updates();
                if (held) held->abort();
            });
        }
    });
    const StartupResult started =
        start(QStringLiteral("http://127.0.0.1:%1").arg(holding.serverPort()));
    ASSERT_TRUE(started.keep_running);
    EXPECT_TRUE(asked_during_wait);
    EXPECT_TRUE(closer.shown);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kCannotConnect);
    EXPECT_EQ(dialogs.asked()[0].title, "Cannot proceed");
    EXPECT_EQ(state.update_available, 2);
}

// An address the program will not use is never asked: the menu's check says what is wrong with
// it, not that the network is down, and the start said nothing.
TEST_F(StartupUpdateCheck, TheMenusCheckNamesWhatIsWrongWithTheAddress) {
    const QString address = QStringLiteral("http://localhost:8080");
    const StartupResult started = start(address);
    ASSERT_TRUE(started.keep_running);
    EXPECT_TRUE(dialogs.asked().empty());
    dialogs.answer_msgbox(msgbox::OK);
    SettingsDialogCloser closer;
    help_check_for_updates();
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt,
              *update::update_server_refusal(address, settings_file(settings::kMainApp)));
}

}  // namespace
}  // namespace kestran
