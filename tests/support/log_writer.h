// Another SQLite program that keeps a database in write-ahead mode (`log_writer.cpp`): its
// commits lie in the log beside the file ("-wal"), not yet in the file itself, while it holds the
// file open and after it is killed. For tests that link `kestran_log_writer`
// (`kestran_use_test_program`).
#pragma once

#include <gtest/gtest.h>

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

}  // namespace kestran::test
