#include "sqlite_file_check.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <vector>

#include "database.h"
#include "file_paths.h"
#include "passed_integrity_checks.h"

namespace kestran {

SqliteFileCheck check_sqlite_file(const QString& path) {
    SqliteFileCheck check;
    if (!QFileInfo(path).isFile()) return check;
    try {
        Database db = Database::open_for_reading(path);
        // The tables are listed from the very state the check passed.
        Transaction reading(db);
        check.intact = passes_integrity_check(db);
        if (check.intact) check.tables = db.table_names();
    } catch (const DatabaseError&) {
        return {};
    }
    return check;
}

bool passes_integrity_check(Database& db) {
    db.flush_held_rows();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db.handle(), "PRAGMA integrity_check", -1, &statement, nullptr);
    QStringList answers;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW)
            answers << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) {
        const DatabaseError error = database_failure(rc, db.path(), QString());
        if (file_in_use(error)) throw error;
        return false;
    }
    return answers == QStringList{QStringLiteral("ok")};
}

DamagedFileError::DamagedFileError(const QString& path)
    : DatabaseError(SQLITE_CORRUPT, kDamagedFileText.arg(path, kFailsIntegrityCheckReason)) {}

void read_and_check_integrity(Database& db, const QString& path,
                              const std::function<void()>& read) {
    Transaction snapshot(db);
    const std::optional<FileSeen> seen = file_seen(db);
    const auto refuse_if_damaged = [&] {
        if (!passes_integrity_check(db)) throw DamagedFileError(path);
    };
    try {
        read();
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        refuse_if_damaged();
        throw;
    } catch (...) {
        refuse_if_damaged();
        throw;
    }
    // The very state read passed before, and nothing has written the file since.
    if (seen && passed_before(*seen, db)) return;
    refuse_if_damaged();
    if (seen) remember_passed(*seen, db);
}

bool fails_integrity_check(const DatabaseError& error) {
    return dynamic_cast<const DamagedFileError*>(&error) != nullptr;
}

QString file_in_use_text(const QString& path) {
    return QStringLiteral(
               "The file \"%1\" is being written by another program, which held it for longer "
               "than the program waits, so it cannot be used now: try again in a moment, or once "
               "that program has finished with it.")
        .arg(path);
}

QString unfinished_change_reason(const QString& path) {
    return QStringLiteral(
               "a change to it was cut short, and the journal that undoes it, \"%1-journal\", "
               "lies beside it. Open the file in the program that was changing it, which "
               "finishes the undo, then try again")
        .arg(path);
}

namespace {

QString cannot_open_text(const QString& path, const QString& reason) {
    return QStringLiteral("Cannot open the database in \"%1\": %2").arg(path, reason);
}

}  // namespace

QString unfinished_change_text(const QString& path) {
    return cannot_open_text(path, unfinished_change_reason(path));
}

QString missing_log_index_text(const QString& path) {
    return cannot_open_text(
        path, QStringLiteral("it is kept in write-ahead mode, and the index of its log, "
                             "\"%1-shm\", through which it is read, is missing and cannot be "
                             "made where the file lies, which takes no writes. Copy the file, "
                             "with its log \"%1-wal\" if that lies beside it, to a folder you "
                             "can write to, and use the copy")
                  .arg(path));
}

bool log_index_missing(const DatabaseError& error) {
    return error.code() == SQLITE_READONLY_CANTINIT;
}

bool change_cut_short(const DatabaseError& error) {
    return error.code() == SQLITE_READONLY_ROLLBACK;
}

bool told_in_its_own_words(const DatabaseError& error) {
    return file_in_use(error) || fails_integrity_check(error) || change_cut_short(error) ||
           log_index_missing(error);
}

namespace {

// The first `size` bytes of the database file at `path`, read through SQLite's own file layer:
// a descriptor of the file opened and closed in the program's own way would drop every lock
// SQLite holds on it for another connection of the process, which this layer keeps.
QByteArray database_file_start(const QString& path, int size) {
    sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
    if (!vfs) return {};
    const QByteArray local = QFile::encodeName(path);
    // The layer reads its options after the name, as in the names the engine hands it.
    sqlite3_filename name = sqlite3_create_filename(local.constData(), "", "", 0, nullptr);
    if (!name) return {};
    std::vector<char> room(static_cast<std::size_t>(vfs->szOsFile));
    auto* file = reinterpret_cast<sqlite3_file*>(room.data());
    int flags = 0;
    QByteArray start(size, '\0');
    const bool opened = vfs->xOpen(vfs, name, file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY,
                                   &flags) == SQLITE_OK;
    const bool read = opened && file->pMethods->xRead(file, start.data(), size, 0) == SQLITE_OK;
    if (file->pMethods) file->pMethods->xClose(file);
    sqlite3_free_filename(name);
    return read ? start : QByteArray();
}

// Whether the engine's failure to open the log or its index beside the file at `path` is for want
// of its log's index: no index lies beside it, none can be made in its folder, and its header names
// write-ahead mode. The folder is asked with the rights the engine makes files with, which an
// administrator's program may have given up.
bool log_index_cannot_be_made(const QString& path) {
    if (QFileInfo::exists(path + QStringLiteral("-shm")) ||
        ::faccessat(AT_FDCWD, QFile::encodeName(folder_of_file(path)).constData(), W_OK,
                    AT_EACCESS) == 0)
        return false;
    const QByteArray header = database_file_start(path, 20);
    return header.startsWith("SQLite format 3") && header[18] == 2 && header[19] == 2;
}

}  // namespace

DatabaseError database_failure(int code, const QString& path, const QString& message) {
    const int primary = code & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return DatabaseError(code, file_in_use_text(path));
    if (code == SQLITE_READONLY_ROLLBACK) return DatabaseError(code, unfinished_change_text(path));
    // Where the folder takes no writes, the engine fails to make the index ("unable to open"),
    // or, for a user the folder refuses and no log beside the file, the log ("attempt to write a
    // readonly database").
    if (code == SQLITE_READONLY_CANTINIT ||
        ((primary == SQLITE_CANTOPEN || code == SQLITE_READONLY_DIRECTORY) &&
         log_index_cannot_be_made(path)))
        return DatabaseError(SQLITE_READONLY_CANTINIT, missing_log_index_text(path));
    return DatabaseError(code, message);
}

bool file_in_use(const DatabaseError& error) {
    const int primary = error.code() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace kestran
