// Another SQLite program that keeps a database in write-ahead mode (`log_writer.cpp`): its
// commits lie in the log beside the file ("-wal"), not yet in the file itself, while it holds the
// file open and after it is killed. For tests that link `kestran_log_writer`
// (`kestran_use_test_program`).
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>

#include "spawned_program.h"

namespace kestran::test {

// The write-ahead log beside the database at `path`.
inline QString log_beside(const QString& path) { return path + QStringLiteral("-wal"); }

// A program that has committed `sql` into the log of the database at `path` (putting the file in
// write-ahead mode) and holds the file open until `kill` or the end of the object.
class LogWriterAtWork {
  public:
    LogWriterAtWork(const QString& path, const QString& sql)
        : writer_(KESTRAN_LOG_WRITER, {path, sql}) {
        EXPECT_TRUE(writer_.stopped()) << "the writer failed: " << sql.toStdString();
        EXPECT_GT(QFile(log_beside(path)).size(), 0) << "the commit is in the log";
    }

    // Kills the writer, which leaves its log beside the file, never checkpointed.
    void kill() { writer_.kill(); }

  private:
    StoppedProgram writer_;
};

// Commits `sql` into the log of the database at `path` by another program, ended since.
inline void committed_in_the_log_by_another(const QString& path, const QString& sql) {
    LogWriterAtWork(path, sql).kill();
}

// The journal mode a database file's header names: bytes 18 and 19 both 1 for the rollback
// journal, both 2 for write-ahead.
inline QByteArray header_journal_mode(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.seek(18) ? file.read(2) : QByteArray();
}

inline const QByteArray kRollbackMode("\x01\x01", 2);
inline const QByteArray kWriteAheadMode("\x02\x02", 2);

// The ways another SQLite program may leave the database it kept in write-ahead mode without the
// index of its log ("-shm"), through which the engine reads it, as a copy or a move of the file
// leaves it: the log beside it still holding a commit, or the log gone too, its commits taken into
// the file as the last connection closed.
struct LogLeft {
    const char* left;
    bool kept;
};
inline constexpr LogLeft kLogsLeft[] = {
    {"in write-ahead mode, a commit in its log, the log's index gone", true},
    {"in write-ahead mode, its log and the log's index gone", false},
};

// Leaves the database at `path` as `log` says, `sql` committed by another program. With the log
// gone the file is opened and closed here again, in the journal mode it keeps: a test's own
// connections keep their journal in memory unless a `JournalOnDisk` lives.
inline void left_without_log_index(const QString& path, const QString& sql, const LogLeft& log) {
    committed_in_the_log_by_another(path, sql);
    if (!log.kept) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                  nullptr),
                  SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
        EXPECT_FALSE(QFile::exists(log_beside(path)));
        EXPECT_EQ(header_journal_mode(path), kWriteAheadMode);
    }
    QFile::remove(path + QStringLiteral("-shm"));
}

}  // namespace kestran::test
