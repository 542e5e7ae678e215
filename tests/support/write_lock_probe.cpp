// Another program's attempt at the write lock of the database named by its one argument, as the
// sqlite3 shell's BEGIN IMMEDIATE takes it, without waiting: exit status 0 when it took the lock
// (and let it go again at once), 1 when the file was busy, 2 when it failed otherwise. A process
// of its own, since locks on a file belong to a process, and a child forked from a test would
// carry the test's engine state, which answers for the locks the test holds without asking the
// system.
#include <sqlite3.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const int status = rc == SQLITE_OK ? 0 : (rc & 0xff) == SQLITE_BUSY ? 1 : 2;
    if (rc == SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return status;
}
