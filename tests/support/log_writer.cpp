// Another SQLite program keeping the database named by its first argument in write-ahead mode: it
// runs the SQL of its second argument, each statement committed into the log ("-wal") and never
// checkpointed into the file, and stops itself (SIGSTOP) with the file open, as another program
// still at work on the file holds it, until the test kills it; killed, it leaves the log as a
// program ended without a checkpoint does. Exit status 2 when any of it failed. A process of its
// own, so that its locks are another process's, as another program's are.
#include <signal.h>
#include <sqlite3.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    sqlite3* db = nullptr;
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db, "PRAGMA journal_mode = WAL", -1, &mode, nullptr) != SQLITE_OK ||
        sqlite3_step(mode) != SQLITE_ROW ||
        strcmp(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)), "wal") != 0 ||
        sqlite3_finalize(mode) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA wal_autocheckpoint = 0", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, argv[2], nullptr, nullptr, nullptr) != SQLITE_OK)
        return 2;
    // Stopped again whenever continued, as the cut-short writer is.
    for (;;) raise(SIGSTOP);
}
