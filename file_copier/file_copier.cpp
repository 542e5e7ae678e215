#include "file_copier.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>

#include "core_table_keys.h"
#include "database_file_access.h"
#include "desktop_folders.h"
#include "file_install.h"
#include "settings_keys.h"
#include "sqlite_file_check.h"

namespace kestran::file_copier {
namespace {

// Copies the program `source` beside `target`, lets `accept` judge the copy, and renames it into
// place.
bool install_copy(const QString& source, const QString& target,
                  const std::function<bool(const QString&)>& accept) {
    const QString temp = update::part_path_of(target);
    if (!update::copy_to_temp(source, temp)) return false;
    if (!accept(temp)) {
        QFile::remove(temp);
        return false;
    }
    return update::replace_with(temp, target);
}

// Puts a copy of the core database `source` in the place of `target`, read as the engine reads
// it: a change another program cut short undone, the commits a write-ahead log beside it holds
// taken in, never its bytes as they lie. The copy is written in the program's own journal mode
// and installed only when it is an intact core database whose values the runs take. Nothing,
// with why, when it was installed; the target and the folder are otherwise left as they were.
std::optional<QString> install_database(const QString& source, const QString& program_folder,
                                        const QString& target) {
    // A copy put in place follows a link to the file it leads to, which is not the program's.
    if (update::linked_folder_below(program_folder, target))
        return QStringLiteral("\"%1\" is reached through a symbolic link").arg(target);
    try {
        replace_with_database_copy(source, target, [&](const QString& copy) {
            if (!check_sqlite_file(copy).intact)
                refuse_unusable_file(source, QStringLiteral("it is no intact core database"));
            // A core every run would refuse would stop every run until it is corrected, the
            // earlier one gone: it is judged by the runs' own check, in their words, its layout
            // (the tables and fields they read) first.
            Database core = Database::open_for_reading(copy);
            refuse_differing_core_rows(core);
            update::remove_database_leftovers(target);
        });
    } catch (const DatabaseError& error) {
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

}  // namespace

QString documents_folder() { return get_special_folder_path(kDocumentsFolder); }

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
        if (const std::optional<QString> why = install_database(database, program.path(), target)) {
            run.failure = QStringLiteral("%1 was not installed: %2").arg(database, *why);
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
