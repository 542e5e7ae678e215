#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace kestran::update {

// The steps every install of a new file takes, so that a failure at any point leaves the old
// file as it was: the new bytes are written to a temporary file beside the target, flushed to
// the disk, and only then renamed over the target in one step.

// `<target>.part`, the temporary name beside a target.
QString part_path_of(const QString& target);

// Opens `temp` as a new empty file for writing: a stale file or link of that name is removed
// first, and the file is created exclusively without following a link, so that a link planted
// under the name can never make the install write elsewhere. False when it cannot be made.
bool open_new_temp(QFile& file, const QString& temp);

// True when `folder`, or any folder between `base` and it, is a symbolic link: an install into
// `folder` would then write wherever the link points. `base` itself is trusted; `folder` lies
// inside it. Folders that do not exist yet are no links.
bool linked_folder_below(const QString& base, const QString& folder);

// Copies `source` to `temp` and forces it to the disk. On failure `temp` is removed.
bool copy_to_temp(const QString& source, const QString& temp);

// Forces a written file's bytes to the disk.
bool sync_file(const QString& path);

// Gives an installed program its executable bits (0755): a renamed temporary file carries the
// mode it was created with.
bool make_executable(const QString& path);

// Writes `bytes` to `<target>.part`, forces them to the disk and renames the file over
// `target`; on failure the temporary file is removed and the target stays as it was.
bool write_over(const QString& target, const QByteArray& bytes);

// Renames `temp` over `target`, replacing it atomically. On failure `temp` is removed and the
// target stays as it was.
bool replace_with(const QString& temp, const QString& target);

// Removes a rollback journal or write-ahead log left beside a database: an old one would be
// replayed into the new file that replaces the database.
void remove_database_leftovers(const QString& database);

}  // namespace kestran::update
