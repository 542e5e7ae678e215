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
// entry is extracted beside the old database, checked to be an intact core database, and only
// then renamed over it; on any failure the old database stays as it was. A `dbases_folder`
// that is a symbolic link is refused: the install would replace a database elsewhere.
ArchiveInstall unzip_to_dbases(const QString& archive, const QString& dbases_folder);

}  // namespace kestran::downloader
