#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "database_error.h"

namespace kestran {

class Database;

// What a database file offered from outside (a downloaded or copied core database) holds,
// read without creating or changing it.
struct SqliteFileCheck {
    bool intact = false;  // an SQLite file whose `PRAGMA integrity_check` answers "ok"
    std::vector<QString> tables;
};

SqliteFileCheck check_sqlite_file(const QString& path);

// Whether SQLite's integrity check of the whole file, as the connection `db` sees it, answers
// "ok". It judges the file the connection has open, whatever its path names by then, and inside
// a transaction the very state that transaction reads. A file too damaged for the check to
// finish fails it; one another program holds locked past the connection's wait throws the
// DatabaseError that says so (`file_in_use`).
bool passes_integrity_check(Database& db);

// The refusal of a user's file for what it holds: "The file "PATH" is damaged: REASON. It was not
// opened."
inline const QString kDamagedFileText =
    QStringLiteral("The file \"%1\" is damaged: %2. It was not opened.");
// The reason given for a file that fails SQLite's integrity check.
inline const QString kFailsIntegrityCheckReason =
    QStringLiteral("it fails SQLite's integrity check, so a part of it may be lost");

// The refusal of the user's file at `path` that fails SQLite's integrity check, its message
// `kDamagedFileText` with that reason.
class DamagedFileError : public DatabaseError {
  public:
    explicit DamagedFileError(const QString& path);
};

// Runs `read` on `db`, opened on the user's file `path`, and then SQLite's integrity check, both
// in one read transaction: the check judges the very file and state that was read, however
// another program renames or writes the file meanwhile. A file cut short or damaged may still
// read without an error, its lost pages as missing rows or one row in another's place, and would
// be taken for whole: one that fails the check throws `DamagedFileError`, whatever `read` found
// or threw. A file another program holds locked past the connection's wait throws the
// DatabaseError that says it is in use. Every reader that takes a user's file in (a farm
// assessment, a policy project, a bookmark file) reads it first through this, and every later
// reading of a file the program holds reads it through this again: the file may have been
// replaced or damaged since. The walk of the whole file is left out for a state of it that
// passed before and that nothing has written since (`passed_integrity_checks.h`).
void read_and_check_integrity(Database& db, const QString& path,
                              const std::function<void()>& read);

// Whether `error` is the refusal of a file that fails the integrity check.
bool fails_integrity_check(const DatabaseError& error);

// Whether the engine gave up because another program held the file locked past the
// connection's wait (or, for the workspace, another run holds it): the file is in use, which
// says nothing of what it holds.
bool file_in_use(const DatabaseError& error);

// What every such failure says, naming the file: it is in use, and to try again. A reader that
// meets it tells it as it stands and reads nothing further, rather than carrying on without the
// file as if it held nothing.
QString file_in_use_text(const QString& path);

// Why the file at `path` cannot be used (or replaced) while the journal of a change to it that
// was cut short lies beside it, the journal named, and what the user does about it: the reason
// that follows a message's "in "PATH": ".
QString unfinished_change_reason(const QString& path);

// What every reading of the file at `path` says, window and tool alike, whatever kind of file it
// is, while the journal of a change to it that was cut short lies beside it and the engine cannot
// play it back (the file, or the disk it is on, read-only): the file and the journal named, and
// what the user does about it.
QString unfinished_change_text(const QString& path);

// Whether `error` is that refusal (`unfinished_change_text`).
bool change_cut_short(const DatabaseError& error);

// What every reading of the file at `path` says, window, tool and copier alike, whatever kind of
// file it is, when the engine cannot read it where it lies: it is kept in write-ahead mode, the
// index of its log ("-shm"), through which the engine reads it, is missing, and the folder or disk
// it lies on takes no writes, so the index cannot be made; the file and its log named, and what
// the user does about it.
QString missing_log_index_text(const QString& path);

// Whether `error` is that refusal (`missing_log_index_text`).
bool log_index_missing(const DatabaseError& error);

// Whether `error` says what stands in the way of the file in words of its own that name it: in
// use by another program, damaged (it fails SQLite's integrity check), keeping a change cut
// short, or kept in write-ahead mode without the log's index on a medium that takes no writes.
// Every refusal of a user's file passes these words on as they stand, rather than calling the file
// one of another kind, and a reader of a file the program holds passes the error on rather than
// reading on without the file.
bool told_in_its_own_words(const DatabaseError& error);

// The DatabaseError for the engine's failure `code` on the file at `path`: for a file another
// program holds locked (`SQLITE_BUSY`, `SQLITE_LOCKED`) the one text above, and for a file
// keeping a change cut short that the engine cannot undo (`SQLITE_READONLY_ROLLBACK`)
// `unfinished_change_text`, whatever was being done; for a file the engine cannot open as it is
// kept in write-ahead mode without its log's index where none can be made,
// `missing_log_index_text`; for any other failure `message`. Every failure of the engine is thrown
// through it.
DatabaseError database_failure(int code, const QString& path, const QString& message);

}  // namespace kestran
