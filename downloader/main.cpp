/*
 * Starts the download window: it allows one running copy, builds the downloader's setup from the
 * stored settings and the locale, and then runs the event loop.
 */
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>

#include "download_items.h"
#include "downloader.h"
#include "downloader_window.h"
#include "held_keys.h"
#include "locale_decimal.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "update_server.h"

int main(int argc, char** argv) {
    using namespace kestran;
    QApplication app(argc, argv);
    keep_held_keys_where_pressed();
    guard_questions();
    QtDialogService dialogs;

    // The lock file goes in the runtime folder, or in the temporary folder when there is none.
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) runtime = QDir::tempPath();
    QLockFile lock(QDir(runtime).filePath(QStringLiteral("KESTRAN_Downloader.lock")));
    // A timeout of zero means no waiting; a second copy shows the message and exits with status 0.
    if (!lock.tryLock(0)) {
        dialogs.MsgBox(QStringLiteral("KESTRAN_Downloader is already running. Please use the "
                                      "version that is already open."),
                       msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("KESTRAN_Downloader"));
        return 0;
    }

    SettingsStore settings;
    const std::array<bool, 3> selected = downloader::read_selection(settings);
    downloader::Downloader::Setup setup;
    setup.program_folder = QCoreApplication::applicationDirPath();
    // This one stored address is used four ways: whether one is set, the usable address, and why
    // it is refused when it cannot be used.
    const QString address =
        settings.GetSetting(settings::kMainApp, settings::kSettings, settings::kUpdateServer.name,
                            settings::kUpdateServer.default_value);
    setup.server_set = update::update_server_set(address);
    setup.settings_file = settings_file(settings::kMainApp);
    setup.server = update::update_server_address(address);
    setup.server_refusal = update::update_server_refusal(address, setup.settings_file);
    setup.verifier = update::UpdateVerifier::built_in();
    setup.dialogs = &dialogs;
    setup.start_program = [](const QString& program, const QStringList& args) {
        return QProcess::startDetached(program, args);
    };
    // Only the first character of the locale's decimal separator is kept; an empty answer leaves
    // '.'.
    const QString separator = get_locale_info(0, LOCALE_SDECIMAL);
    if (!separator.isEmpty()) setup.decimal_separator = separator.front();

    downloader::Downloader downloader(std::move(setup));
    downloader::DownloaderWindow window(downloader);
    // The selection read from the settings fills the list only after the window exists.
    downloader.fill_download_list(selected);
    window.show();
    // `lock` lives in `main`'s scope, so it is held until the event loop returns.
    return app.exec();
}
