// A writer of the database named by its first argument at work inside its transaction: it runs
// the SQL of its second argument in a transaction, has the changed pages written into the file
// (their undo already in the journal beside it, which the rollback journal mode keeps as a file)
// and stops itself (SIGSTOP) before the commit, holding the file's lock, until the test kills it
// as a power cut or a killed process stops a Save. Exit status 2 when any of it failed. A process
// of its own, so that its locks are another process's, as another program's are.
#include <signal.h>
#include <sqlite3.h>

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA journal_mode = DELETE; BEGIN IMMEDIATE", nullptr, nullptr,
                     nullptr) != SQLITE_OK ||
        sqlite3_exec(db, argv[2], nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_db_cacheflush(db) != SQLITE_OK)
        return 2;
    // Stopped again whenever continued: the kernel continues every stopped process of a group
    // left without a parent in its session (another program of the test's group ending), and a
    // writer that ran on to its end would let its lock go before the test is done with it.
    for (;;) raise(SIGSTOP);
}
