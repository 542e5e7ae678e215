#include "sqlite_file_check.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QStringList>

#include "database.h"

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
        const DatabaseError error(
            rc, QStringLiteral("The integrity check of \"%1\" did not finish: %2")
                    .arg(db.path(), QString::fromUtf8(sqlite3_errmsg(db.handle()))));
        if (file_in_use(error)) throw error;
        return false;
    }
    return answers == QStringList{QStringLiteral("ok")};
}

bool file_in_use(const DatabaseError& error) {
    const int primary = error.code() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

}  // namespace kestran
