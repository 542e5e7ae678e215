#include "database_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core_database_check.h"
#include "file_install.h"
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

    const QString folder = QDir(dbases_folder).absolutePath();
    if (update::linked_folder_below(QFileInfo(folder).absolutePath(), folder))
        return {false, QStringLiteral("The folder %1 is a link").arg(dbases_folder)};
    const QString target = QDir(dbases_folder).filePath(kCoreDatabaseName);
    const QString temp = update::part_path_of(target);
    if (!reader.extract(database_entry, temp)) {
        return {false, QStringLiteral("The database cannot be extracted")};
    }
    if (!update::is_core_database(temp)) {
        QFile::remove(temp);
        return {false, QStringLiteral("The database in the archive is damaged")};
    }
    update::remove_database_leftovers(target);
    if (!update::replace_with(temp, target)) {
        return {false, QStringLiteral("The database cannot be replaced")};
    }
    return {true, QString()};
}

}  // namespace kestran::downloader
