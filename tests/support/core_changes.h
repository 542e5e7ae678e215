// The ways a core database changes under a running program, for the tests that what is worked
// once from the core (its identity, the check of rows stored twice) is worked again after each.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QString>
#include <cstdio>

#include "database.h"

namespace kestran::test {

struct CoreChange {
    const char* name;
    // Applies the fixed SQL to the core at the path, this way.
    void (*apply)(const QString& core, const QString& sql);
};

// An administrator's edit: a connection of this program's own, as Data Input's Save writes.
inline void changed_by_an_administrator(const QString& core, const QString& sql) {
    Database::open_user_file(core).exec_script(sql);
}

// Another program: a process of its own with a connection of its own commits.
inline void changed_by_another_program(const QString& core, const QString& sql) {
    const QByteArray path = QFile::encodeName(core);
    const QByteArray statements = sql.toUtf8();
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, statements.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << sql.toStdString();
}

// An update: a new core file made beside it and renamed over it, as an install replaces it.
inline void replaced_by_an_update(const QString& core, const QString& sql) {
    const QString update = core + QStringLiteral(".update");
    QFile::remove(update);
    ASSERT_TRUE(QFile::copy(core, update));
    QFile::setPermissions(update, QFile::ReadOwner | QFile::WriteOwner);
    Database::open(update).exec_script(sql);
    ASSERT_EQ(
        std::rename(QFile::encodeName(update).constData(), QFile::encodeName(core).constData()), 0);
}

inline constexpr CoreChange kCoreChanges[] = {
    {"an administrator's edit", changed_by_an_administrator},
    {"another program's write", changed_by_another_program},
    {"an update replacing the file", replaced_by_an_update},
};

}  // namespace kestran::test
