#include "cut_short_change.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>

#include "database.h"
#include "lock_wait.h"

namespace kestran {

void finish_cut_short_change(const QString& path) {
    // A named pipe would hold the opening until some other program wrote to it; a missing file
    // is not created.
    if (file_presence_refusal(path)) return;
    sqlite3* db = nullptr;
    const QByteArray name = QFile::encodeName(QFileInfo(path).absoluteFilePath());
    // The engine plays a journal back only on a connection that may write the file, as the first
    // read on it takes the file's lock; every failure is left for the opening that follows.
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        // A writer at its commit, or another program playing the same journal back, holds the
        // lock for a moment.
        sqlite3_busy_timeout(db, kLockWaitMs);
        sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
}

}  // namespace kestran
