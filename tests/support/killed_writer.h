// Another program's write to a database file at work and cut short (`cut_short_writer.cpp`): its
// transaction's changed pages already in the file and the journal that undoes them beside it, the
// writer holding the file's lock until it is killed before its commit, as a power cut or a killed
// process stops an administration Save. For tests that link `kestran_cut_short_writer`
// (`kestran_use_test_program`).
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QString>

#include "file_bytes.h"
#include "spawned_program.h"

namespace kestran::test {

// A writer of `sql` on the database at `path`, stopped inside its transaction, the change in the
// file and the journal beside it, until `kill` or the end of the object.
class WriterAtWork {
  public:
    WriterAtWork(const QString& path, const QString& sql)
        : before_(read_all(path)), writer_(KESTRAN_CUT_SHORT_WRITER, {path, sql}) {
        EXPECT_TRUE(writer_.stopped()) << "the writer failed before its commit: " << sql.toStdString();
        EXPECT_NE(read_all(path), before_) << "the change reached the file";
        EXPECT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    }

    // Kills the writer inside its transaction, which lets its lock go.
    void kill() { writer_.kill(); }

  private:
    QByteArray before_;
    StoppedProgram writer_;
};

// Runs `sql` on the database at `path` in a writer killed inside its transaction.
inline void cut_short_by_a_killed_writer(const QString& path, const QString& sql) {
    WriterAtWork(path, sql).kill();
}

}  // namespace kestran::test
