// Whether another program could take the write lock of a database file at a given moment, asked
// of a process of its own (`write_lock_probe.cpp`): locks on a file belong to a process, so only
// another process sees whether this one holds the lock. For tests that link
// `kestran_write_lock_probe` (`kestran_use_write_lock_probe`).
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <QFile>
#include <QString>
#include <ostream>

extern char** environ;

namespace kestran::test {

enum class LockAttempt { Taken, Busy, Failed };

inline std::ostream& operator<<(std::ostream& out, LockAttempt attempt) {
    switch (attempt) {
        case LockAttempt::Taken:
            return out << "taken: another program could write the file";
        case LockAttempt::Busy:
            return out << "refused as busy";
        case LockAttempt::Failed:
            return out << "failed";
    }
    return out;
}

// Another program's BEGIN IMMEDIATE on the database at `path`, made now without waiting.
inline LockAttempt another_program_takes_write_lock(const QString& path) {
    const QByteArray native = QFile::encodeName(path);
    char probe[] = KESTRAN_WRITE_LOCK_PROBE;
    char* arguments[] = {probe, const_cast<char*>(native.constData()), nullptr};
    pid_t child = 0;
    if (::posix_spawn(&child, probe, nullptr, nullptr, arguments, environ) != 0)
        return LockAttempt::Failed;
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return LockAttempt::Failed;
    switch (WEXITSTATUS(status)) {
        case 0:
            return LockAttempt::Taken;
        case 1:
            return LockAttempt::Busy;
        default:
            return LockAttempt::Failed;
    }
}

}  // namespace kestran::test
