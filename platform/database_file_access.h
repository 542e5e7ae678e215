#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "database.h"

namespace kestran {

// True when the engine opened the connection's main file for reading only (a file or medium it
// may not write), whatever the program asked for.
bool opened_read_only(const Database& db);

// Whether the file the connection reaches is still the one its path names: not once another file
// was renamed over that path, or the file was moved or removed since the connection opened it.
bool still_at_its_path(const Database& db);

// Reads the connection's main file whole, in order, a piece at a time handed to `take`, through
// the engine's own descriptor of the file; false when it could not all be read. A file the
// program holds the engine's lock on is read only so: on this system, closing any other
// descriptor of a file drops every lock the process holds on it, the engine's among them, and
// another program could then write the file unseen.
bool read_through_connection(const Database& db,
                             const std::function<void(const QByteArray& piece)>& take);

// Writes a page-for-page copy of `source` into the empty file at `target_path` (a save's
// temporary): the copy holds exactly the committed content, with every row where it stood, so
// stored order is kept. A file there that is not empty is refused. Failures throw DatabaseError.
void copy_database_into_empty_file(const Database& source, const QString& target_path);

// Puts a copy of the database at `source_path` in the place of `target_path`, replacing a file
// there: the copy is made with SQLite's online backup into a temporary file beside the target
// and then renamed over it, so the target is either the old file or the whole copy, with the
// old file's permissions and group. The target's folder must exist. Failures throw
// DatabaseError and leave the target as it was. Temporary files that earlier copies to the same
// target left when killed are cleared away, and a change to the target itself that was cut short
// is undone before the copy takes its place (`SaveTemporary::put_in_place`).
void replace_with_database_copy(const QString& source_path, const QString& target_path);

}  // namespace kestran
