#pragma once
// Saves of a farm file killed (kill -9) as the shipped program writes them: half way through
// writing the new content (its temporary file and journal stay on disk), or with the new
// content complete and about to be renamed over the file (the temporary stays, holding the
// permissions of the file it was to replace).

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include "database.h"
#include "database_file_access.h"
#include "file_replacement.h"
#include "save_temporaries.h"

namespace kestran::test {

// Runs `save` in a child process, which it must kill.
template <typename Save>
void killed_in_a_child(const Save& save) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3_reset_auto_extension();
        try {
            save();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

inline void save_killed_half_way(const QString& path) {
    killed_in_a_child([&] {
        update_user_file(path, [](Database& db) {
            db.execute("INSERT INTO [XSave Farm] VALUES ('half saved')");
            ::raise(SIGKILL);
        });
    });
}

// The steps `SaveTemporary::put_in_place` takes before its rename.
inline void save_killed_before_rename(const QString& path) {
    killed_in_a_child([&] {
        SaveTemporary temporary(path);
        copy_database_into_empty_file(Database::open_for_reading(path), temporary.path());
        struct stat replaced {};
        if (::stat(QFile::encodeName(path).constData(), &replaced) == 0 &&
            ::chmod(QFile::encodeName(temporary.path()).constData(), replaced.st_mode & 07777) == 0)
            ::raise(SIGKILL);
    });
}

}  // namespace kestran::test
