// Whether another program could take the write lock of a database file at a given moment, asked
// of a process of its own (`write_lock_probe.cpp`): locks on a file belong to a process, so only
// another process sees whether this one holds the lock. For tests that link
// `kestran_write_lock_probe` (`kestran_use_test_program`).
#pragma once

#include <QString>
#include <ostream>

#include "spawned_program.h"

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
    const std::optional<int> status = run_program(KESTRAN_WRITE_LOCK_PROBE, {path});
    if (!status || !WIFEXITED(*status)) return LockAttempt::Failed;
    switch (WEXITSTATUS(*status)) {
        case 0:
            return LockAttempt::Taken;
        case 1:
            return LockAttempt::Busy;
        default:
            return LockAttempt::Failed;
    }
}

}  // namespace kestran::test
