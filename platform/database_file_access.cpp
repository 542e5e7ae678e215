#include "database_file_access.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <algorithm>

#include "save_temporaries.h"
#include "sqlite_file_check.h"

namespace kestran {

bool opened_read_only(const Database& db) { return sqlite3_db_readonly(db.handle(), "main") != 0; }

bool still_at_its_path(const Database& db) {
    // A file the engine cannot tell about is taken as in its place, as it was opened.
    int moved = 0;
    sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_HAS_MOVED, &moved);
    return moved == 0;
}

bool read_through_connection(const Database& db,
                             const std::function<void(const QByteArray& piece)>& take) {
    constexpr sqlite3_int64 kPiece = 1 << 20;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return false;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return false;
    QByteArray piece;
    for (sqlite3_int64 at = 0; at < size; at += piece.size()) {
        piece.resize(qsizetype(std::min(kPiece, size - at)));
        if (file->pMethods->xRead(file, piece.data(), int(piece.size()), at) != SQLITE_OK)
            return false;
        take(piece);
    }
    return true;
}

void copy_database_into_empty_file(const Database& source, const QString& target_path) {
    if (QFileInfo(target_path).size() != 0)
        throw DatabaseError(SQLITE_CANTOPEN,
                            QStringLiteral("The file \"%1\" is not empty").arg(target_path));
    sqlite3* target = nullptr;
    int rc =
        sqlite3_open_v2(target_path.toUtf8().constData(), &target, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source.handle(), "main");
        if (backup) {
            sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
        }
        rc = sqlite3_errcode(target);
    }
    // The backup carries the source's header over as it stands, its journal mode with it: a copy
    // of a file in write-ahead mode opens in that mode, and leaving it hands the log's pages back
    // and removes the log and its index.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(target, "PRAGMA journal_mode = DELETE", nullptr, nullptr, nullptr);
    const QString message = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close_v2(target);
    // The copy reads the source whole while the empty target is this program's alone.
    if (rc != SQLITE_OK)
        throw database_failure(rc, source.path(),
                               QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                   .arg(source.path(), target_path, message));
}

namespace {

// The one way a database is copied into the place of another: see `replace_with_database_copy`.
// A `checked` copy is of a state that passes the integrity check.
void replace_with_copy(const QString& source_path, const QString& target_path, bool checked,
                       const BeforeCopyPlaced& before_placed) {
    remove_save_leftovers(target_path);
    SaveTemporary temporary(target_path);
    {
        // The connection goes before `before_placed`, which may take the engine's lock on the
        // source (a copy of a file onto itself).
        Database source = Database::open_user_file(source_path);
        const auto copy = [&] { copy_database_into_empty_file(source, temporary.path()); };
        if (checked)
            read_and_check_integrity(source, source_path, copy);
        else
            copy();
    }
    if (before_placed) before_placed(temporary.path());
    temporary.put_in_place();
}

}  // namespace

void replace_with_database_copy(const QString& source_path, const QString& target_path,
                                const BeforeCopyPlaced& before_placed) {
    replace_with_copy(source_path, target_path, false, before_placed);
}

void replace_with_checked_copy(const QString& source_path, const QString& target_path,
                               const BeforeCopyPlaced& before_placed) {
    replace_with_copy(source_path, target_path, true, before_placed);
}

}  // namespace kestran
