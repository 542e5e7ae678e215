#pragma once

#include <QByteArray>
#include <QString>

namespace kestran::downloader {

// The publisher's steps for an update folder, behind the tool kestran_publish_update.

// Packs a core database (a file named kestran1.mdb) into the archive the downloader installs: the
// committed state SQLite reads (a change cut short undone, a write-ahead log's commits taken in),
// in the rollback journal mode. Throws DatabaseError when the database cannot be read so or fails
// SQLite's integrity check, and ZipListError when the archive cannot be written.
void pack_database(const QString& database, const QString& archive);

// Lists every file of `folder` (sorted by name, the manifest and signature themselves left out)
// in a new manifest and signs it with the 64-byte secret key. False, with `error` set, when a
// file cannot be read or the key is not a secret key.
bool sign_update_folder(const QString& folder, const QByteArray& secret_key, QString& error);

}  // namespace kestran::downloader
