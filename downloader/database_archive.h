#pragma once

#include <QString>

namespace kestran::downloader {

inline const QString kCoreDatabaseName = QStringLiteral("kestran1.mdb");

struct ArchiveInstall {
    bool ok = false;
    QString reason;  // why the archive was refused, for the status line
};

// Installs the core database from a downloaded archive into `dbases_folder`. Entries lose their
// folders; the archive must hold the core database and nothing else, under a safe name. The
// entry is extracted into a temporary folder of its own and checked to be an intact core
// database; a copy of it in the program's journal mode (`replace_with_database_copy`) is then
// made beside the old database and renamed over it, nothing left beside it; on any failure the
// old database stays as it was. A `dbases_folder` or old database that is a symbolic link is
// refused: the install would replace a database elsewhere.
ArchiveInstall unzip_to_dbases(const QString& archive, const QString& dbases_folder);

}  // namespace kestran::downloader
