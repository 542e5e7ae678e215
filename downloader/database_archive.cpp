#include "database_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core_database_check.h"
#include "database_file_access.h"
#include "file_install.h"
#include "file_paths.h"
#include "zip_archive_reader.h"
#include "zip_entry_name.h"

namespace kestran::downloader {

ArchiveInstall unzip_to_dbases(const QString& archive, const QString& dbases_folder) {
    const ZipArchiveReader reader(archive);
    if (!reader.is_open()) return {false, QStringLiteral("The archive cannot be read")};
    const QStringList names = reader.entry_names();
    int database_entry = -1;
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].endsWith(QLatin1Char('/'))) continue;
        const std::optional<QString> name = flattened_entry_name(names[i]);
        if (!name) return {false, QStringLiteral("Refused entry name \"%1\"").arg(names[i])};
        if (name->compare(kCoreDatabaseName, Qt::CaseInsensitive) != 0 || database_entry >= 0) {
            return {false, QStringLiteral("Unexpected entry \"%1\"").arg(names[i])};
        }
        database_entry = i;
    }
    if (database_entry < 0) return {false, QStringLiteral("The archive holds no database")};

    const QString folder = absolute_file_path(dbases_folder);
    const QString target = QDir(folder).filePath(kCoreDatabaseName);
    if (update::linked_folder_below(QFileInfo(folder).absolutePath(), target))
        return {false, QStringLiteral("The database %1 is reached through a link").arg(target)};
    // Taken out into a folder of its own, where no journal or log of another file lies beside it,
    // and installed as the engine's copy of it: a database written in write-ahead mode keeps that
    // mode in its header, and installed as its bytes lie would leave a log and its index beside
    // the core at every reading.
    const QTemporaryDir unpacked;
    const QString extracted = unpacked.filePath(kCoreDatabaseName);
    if (!unpacked.isValid() || !reader.extract(database_entry, extracted)) {
        return {false, QStringLiteral("The database cannot be extracted")};
    }
    if (!update::is_core_database(extracted)) {
        return {false, QStringLiteral("The database in the archive is damaged")};
    }
    try {
        replace_with_database_copy(extracted, target,
                                   [&](const QString&) { update::remove_database_leftovers(target); });
    } catch (const DatabaseError& error) {
        return {false, QStringLiteral("The database cannot be replaced: %1")
                           .arg(QString::fromUtf8(error.what()))};
    }
    return {true, QString()};
}

}  // namespace kestran::downloader
