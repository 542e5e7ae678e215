// A program the tests start as a process of their own, started afresh: locks on a file belong to
// a process, and a child forked from a test would carry the test's engine state, which answers
// for the locks the test holds without asking the system.
#pragma once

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

}  // namespace kestran::test
