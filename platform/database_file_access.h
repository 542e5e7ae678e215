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
// temporary) through SQLite's online backup, which reads the source as every reader of it does:
// a change to it cut short already undone, the commits its write-ahead log holds included. The
// copy holds exactly that committed content, with every row where it stood, so stored order is
// kept, and is written in the rollback journal mode the program writes its own files in (the
// header's bytes 18 and 19 both 1), whatever mode the source was in: a copy in the source's
// write-ahead mode would leave a log and its index beside it at every later reading. Nothing is
// left beside the copy. A file there that is not empty is refused. Failures throw DatabaseError.
void copy_database_into_empty_file(const Database& source, const QString& target_path);

// Runs on a complete copy, given its path, just before the copy is put in place; what it throws
// stops the copy, and the target stays as it was.
using BeforeCopyPlaced = std::function<void(const QString& copy)>;

// Puts a copy of the database at `source_path` in the place of `target_path`, replacing a file
// there: the copy (`copy_database_into_empty_file`) is made into a temporary file beside the
// target and then renamed over it, so the target is either the old file or the whole copy, with
// the old file's permissions and group and no other file's journal, log or log index beside it.
// The target's folder must exist. A source whose change cut short the engine cannot undo (a file
// on a medium it may not write) is refused naming the journal. Failures throw DatabaseError and
// leave the target as it was. Temporary files that earlier copies to the same target left when
// killed are cleared away, and a change to the target itself that was cut short is undone before
// the copy takes its place (`SaveTemporary::put_in_place`).
void replace_with_database_copy(const QString& source_path, const QString& target_path,
                                const BeforeCopyPlaced& before_placed = {});

// The same for a user's file: the very state copied passes SQLite's integrity check, in the read
// transaction it is copied in (`read_and_check_integrity`), or the copy is refused with
// `DamagedFileError` and nothing is put in place.
void replace_with_checked_copy(const QString& source_path, const QString& target_path,
                               const BeforeCopyPlaced& before_placed = {});

}  // namespace kestran
