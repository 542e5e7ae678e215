#pragma once
// A save of a farm file killed (kill -9) half way through writing its new content, as the shipped
// program writes it: its temporary file and journal stay on disk.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QString>

#include "database.h"
#include "file_replacement.h"

namespace kestran::test {

inline void save_killed_half_way(const QString& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3_reset_auto_extension();
        try {
            update_user_file(path, [](Database& db) {
                db.execute("INSERT INTO [XSave Farm] VALUES ('half saved')");
                ::raise(SIGKILL);
            });
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

}  // namespace kestran::test
