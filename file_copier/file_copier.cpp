#include "file_copier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <functional>
#include <optional>

#include "core_database_check.h"
#include "file_install.h"
#include "settings_keys.h"

namespace kestran::file_copier {
namespace {

// Copies `source` beside `target`, lets `accept` judge the copy, and renames it into place.
// `prepare` runs just before the rename.
bool install_copy(const QString& source, const QString& target,
                  const std::function<bool(const QString&)>& accept,
                  const std::function<void()>& prepare = {}) {
    const QString temp = update::part_path_of(target);
    if (!update::copy_to_temp(source, temp)) return false;
    if (!accept(temp)) {
        QFile::remove(temp);
        return false;
    }
    if (prepare) prepare();
    return update::replace_with(temp, target);
}

}  // namespace

QString documents_folder() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

CopierRun copier_main(const QString& program_folder, const QString& documents,
                      const update::UpdateVerifier& verifier, SettingsStore& settings) {
    CopierRun run;
    const QDir source(documents + QLatin1Char('/') + kSourceFolderName);
    const QDir program(program_folder);
    // True when the downloader's key for the installed file is stored too.
    auto record = [&](const QString& key, const QString& installed) {
        ++run.copied;
        const std::optional<QString> failure = settings.SaveSetting(
            settings::kDownloaderApp, settings::kInstalled, key, QStringLiteral("1"));
        if (failure)
            run.failure = QStringLiteral("%1 was installed, but not recorded as installed: %2")
                              .arg(installed, *failure);
        return !failure;
    };

    const QString database = source.filePath(kCoreDatabaseName);
    if (QFileInfo(database).isFile()) {
        const QString target = program.filePath(QStringLiteral("dbases/") + kCoreDatabaseName);
        if (!install_copy(database, target, update::is_core_database,
                          [&] { update::remove_database_leftovers(target); })) {
            run.failure = QStringLiteral("%1 was not installed").arg(database);
            return run;
        }
        if (!record(settings::kInstalledDatabase, database)) return run;
    }

    const QString main_program = source.filePath(kMainProgramName);
    if (QFileInfo(main_program).isFile()) {
        const std::optional<update::Manifest> manifest = verifier.verify_folder(source.path());
        const QString target = program.filePath(kMainProgramName);
        auto listed = [&](const QString& copy) {
            return manifest && manifest->lists_file(kMainProgramName, copy) &&
                   update::make_executable(copy);
        };
        if (!install_copy(main_program, target, listed)) {
            run.failure = QStringLiteral("%1 was not installed").arg(main_program);
            return run;
        }
        record(settings::kInstalledCore, main_program);
    }
    return run;
}

}  // namespace kestran::file_copier
