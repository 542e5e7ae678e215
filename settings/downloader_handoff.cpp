#include "downloader_handoff.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "dialog_service.h"
#include "file_install.h"
#include "program_state.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "update_verifier.h"

namespace kestran {
namespace {

QString waiting_downloader(const QString& program_folder) {
    return QDir(program_folder).filePath(QStringLiteral("graphics/") + kDownloaderProgramName);
}

std::filesystem::path fs_path(const QString& path) { return path.toStdString(); }

}  // namespace

HandoffHooks program_handoff_hooks() {
    return {[](const QString& program, const QStringList& arguments) {
                return QProcess::startDetached(program, arguments);
            },
            [] { std::exit(0); }};
}

bool download_trigger(int item, ProgramState& state, SettingsStore& store, DialogService& dialogs,
                      const QString& program_folder, const HandoffHooks& hooks) {
    using namespace settings;
    const QString item_keys[] = {kDownloadDatabase, kDownloadSoftware, kDownloadUpdator};
    if (item < 1 || item > 3) return false;

    // By now the dialog's loading has installed the waiting copy, if it was sound.
    const QString waiting = waiting_downloader(program_folder);
    if (QFile::exists(waiting)) QFile::remove(waiting);

    if (dialogs.MsgBox(QStringLiteral("This will close the software. Do you want to proceed?"),
                       msgbox::YesNo + msgbox::Question,
                       QStringLiteral("Update software")) != msgbox::Yes)
        return false;

    // The downloader offers what these keys name: a file that does not take them all would
    // have it offer what an earlier hand-off asked for, so the program then stays open.
    std::vector<SettingWrite> writes{{kSettings, kRestartFlag.name, QStringLiteral("1")}};
    for (const QString& key : item_keys) writes.push_back({kDownload, key, QStringLiteral("0")});
    writes.push_back({kDownload, item_keys[item - 1], QStringLiteral("1")});
    if (store.SaveAndTell(kMainApp, writes)) return false;

    const QString downloader = QDir(program_folder).filePath(kDownloaderProgramName);
    if (!hooks.start_process(downloader, QStringList())) {
        store.SaveAndTell(kMainApp, kSettings, kRestartFlag.name, QStringLiteral("0"));
        dialogs.MsgBox(QStringLiteral("The downloader \"%1\" could not be started, so the "
                                      "software stays open.")
                           .arg(QDir::toNativeSeparators(downloader)),
                       msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Update software"));
        return false;
    }
    state.downloader_handoff = 1;
    hooks.end_program();
    return true;
}

bool copy_downloader_to_app_folder(const QString& program_folder,
                                   const update::UpdateVerifier& verifier, DialogService& dialogs) {
    const QString waiting = waiting_downloader(program_folder);
    if (!QFile::exists(waiting)) return false;
    const QString target = QDir(program_folder).filePath(kDownloaderProgramName);
    const QString temp = update::part_path_of(target);

    std::error_code error;
    auto report = [&] {
        QFile::remove(temp);
        dialogs.MsgBox(QStringLiteral("Error: %1: %2")
                           .arg(error.value())
                           .arg(QString::fromStdString(error.message())),
                       msgbox::OKOnly, QString());
        return false;
    };
    if (!update::copy_to_temp(waiting, temp)) {
        error = std::make_error_code(std::errc::io_error);
        return report();
    }
    // The copy itself is checked, so a file changed between check and copy is never installed.
    const QString folder = QFileInfo(waiting).path();
    if (!verifier.verifies_file(folder, kDownloaderProgramName, temp) ||
        !update::make_executable(temp)) {
        QFile::remove(temp);
        return false;
    }
    std::filesystem::rename(fs_path(temp), fs_path(target), error);
    return error ? report() : true;
}

bool consume_restart_flag(SettingsStore& store) {
    using namespace settings;
    const bool handed_off =
        store.GetSetting(kMainApp, kSettings, kRestartFlag.name, kRestartFlag.default_value)
            .trimmed() == QStringLiteral("1");
    if (handed_off) store.SaveAndTell(kMainApp, kSettings, kRestartFlag.name, QStringLiteral("0"));
    return handed_off;
}

}  // namespace kestran
