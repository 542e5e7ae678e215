// Another program's write to a database file at work and cut short (`cut_short_writer.cpp`): its
// transaction's changed pages already in the file and the journal that undoes them beside it, the
// writer holding the file's lock until it is killed before its commit, as a power cut or a killed
// process stops an administration Save. For tests that link `kestran_cut_short_writer`
// (`kestran_use_test_program`).
#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <QFile>
#include <QString>

#include "file_bytes.h"
#include "spawned_program.h"

namespace kestran::test {

// A writer of `sql` on the database at `path`, stopped inside its transaction, the change in the
// file and the journal beside it, until `kill` or the end of the object.
class WriterAtWork {
  public:
    WriterAtWork(const QString& path, const QString& sql) {
        const QByteArray before = read_all(path);
        const std::optional<pid_t> child = start_program(KESTRAN_CUT_SHORT_WRITER, {path, sql});
        int status = 0;
        if (child && ::waitpid(*child, &status, WUNTRACED) == *child && WIFSTOPPED(status))
            child_ = *child;
        EXPECT_NE(child_, 0) << "the writer failed before its commit: " << sql.toStdString();
        EXPECT_NE(read_all(path), before) << "the change reached the file";
        EXPECT_TRUE(QFile::exists(path + QStringLiteral("-journal")));
    }
    ~WriterAtWork() { kill(); }
    WriterAtWork(const WriterAtWork&) = delete;
    WriterAtWork& operator=(const WriterAtWork&) = delete;

    // Kills the writer inside its transaction, which lets its lock go.
    void kill() {
        if (child_ == 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = 0;
    }

  private:
    pid_t child_ = 0;
};

// Runs `sql` on the database at `path` in a writer killed inside its transaction.
inline void cut_short_by_a_killed_writer(const QString& path, const QString& sql) {
    WriterAtWork(path, sql).kill();
}

}  // namespace kestran::test
