// The engine's attempts at a file lock that another process refused, counted through the file
// system calls its unix layer lets a test put in place (`xSetSystemCall`): every round of a wait
// for another program's lock is one refused attempt, so the waits a step made are counted by
// their rounds, whether the program's own wait or the engine's made them, and never timed.
#pragma once

#include <fcntl.h>
#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <functional>

namespace kestran::test {

namespace refused_locks {
inline std::atomic<int> count{0};
inline sqlite3_syscall_ptr engine_fcntl = nullptr;

inline int counting_fcntl(int fd, int op, ...) {
    // The engine passes every call a pointer or a number, which one register holds alike.
    va_list rest;
    va_start(rest, op);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    const int done = reinterpret_cast<int (*)(int, int, ...)>(engine_fcntl)(fd, op, argument);
    if (op == F_SETLK && done < 0 && (errno == EAGAIN || errno == EACCES)) ++count;
    return done;
}
}  // namespace refused_locks

// While it lives, the engine's lock attempts that another process refused are counted.
class RefusedLockAttempts {
  public:
    RefusedLockAttempts() : vfs_(sqlite3_vfs_find(nullptr)) {
        refused_locks::engine_fcntl = vfs_->xGetSystemCall(vfs_, "fcntl");
        vfs_->xSetSystemCall(vfs_, "fcntl",
                             reinterpret_cast<sqlite3_syscall_ptr>(&refused_locks::counting_fcntl));
    }
    ~RefusedLockAttempts() { vfs_->xSetSystemCall(vfs_, "fcntl", nullptr); }
    RefusedLockAttempts(const RefusedLockAttempts&) = delete;
    RefusedLockAttempts& operator=(const RefusedLockAttempts&) = delete;

    // The attempts refused while `step` ran.
    int during(const std::function<void()>& step) {
        const int before = refused_locks::count;
        step();
        return refused_locks::count - before;
    }

  private:
    sqlite3_vfs* vfs_;
};

}  // namespace kestran::test
