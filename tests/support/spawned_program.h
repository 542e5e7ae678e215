// A program the tests start as a process of their own, started afresh: locks on a file belong to
// a process, and a child forked from a test would carry the test's engine state, which answers
// for the locks the test holds without asking the system.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

extern char** environ;

namespace kestran::test {

// The process of `program` started with `arguments`; nothing when it could not be started.
inline std::optional<pid_t> start_program(const char* program, const QStringList& arguments) {
    std::vector<QByteArray> native{QByteArray(program)};
    for (const QString& argument : arguments) native.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : native) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawn(&child, program, nullptr, nullptr, argv.data(), environ) != 0)
        return std::nullopt;
    return child;
}

// The wait status of `program` run with `arguments` to its end; nothing when it could not be
// started or waited for.
inline std::optional<int> run_program(const char* program, const QStringList& arguments) {
    const std::optional<pid_t> child = start_program(program, arguments);
    int status = 0;
    if (!child || ::waitpid(*child, &status, 0) != *child) return std::nullopt;
    return status;
}

// A program started with `arguments` that stops itself (SIGSTOP) once it has done its work, held
// so, its files open and its locks held, until `kill` or the end of the object.
class StoppedProgram {
  public:
    StoppedProgram(const char* program, const QStringList& arguments) {
        const std::optional<pid_t> child = start_program(program, arguments);
        int status = 0;
        if (child && ::waitpid(*child, &status, WUNTRACED) == *child && WIFSTOPPED(status))
            child_ = *child;
    }
    ~StoppedProgram() { kill(); }
    StoppedProgram(const StoppedProgram&) = delete;
    StoppedProgram& operator=(const StoppedProgram&) = delete;

    // Whether it got as far as stopping itself, its work done.
    bool stopped() const { return child_ != 0; }

    // Kills it where it stands, which lets its locks go.
    void kill() {
        if (child_ == 0) return;
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
        child_ = 0;
    }

  private:
    pid_t child_ = 0;
};

}  // namespace kestran::test
