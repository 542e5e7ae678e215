#include "database_content_memo.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

namespace kestran {
namespace {

// A file of one table of numbers; the value worked from it is their sum, and each working is
// counted, so that a value handed out again is told from one worked afresh without any timing.
class DatabaseContentMemo : public testing::Test {
  public:
    QTemporaryDir dir;
    int worked = 0;

    QString made(const QString& name, int first) {
        const QString path = dir.filePath(name);
        Database db = Database::create(path);
        db.exec_script(QStringLiteral("CREATE TABLE t (v INTEGER); INSERT INTO t VALUES (%1), (2)")
                           .arg(first));
        return path;
    }

    QString sum(const QString& path) {
        Database db = Database::open_for_reading(path);
        return worked_once_for_content(db, QStringLiteral("sum"), [this](Database& on) {
            ++worked;
            long long total = 0;
            for (Recordset rs = on.OpenRecordset(Select(QStringLiteral("t"))); !rs.Eof();
                 rs.MoveNext())
                total += rs.whole(QStringLiteral("v"));
            return QString::number(total);
        });
    }
};

// Another program: a process of its own with a connection of its own commits.
void committed_by_another_program(const QString& path, const char* sql) {
    const pid_t child = ::fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                                 nullptr);
        if (rc == SQLITE_OK) rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A value is worked once while the file stands as it is, whoever asks; every kind of change to
// the file has it worked again from the content now on disk.
TEST_F(DatabaseContentMemo, AValueIsWorkedOnceUntilTheFileChangesWhoeverChangesIt) {
    const struct {
        const char* change;
        std::function<void(DatabaseContentMemo&, const QString&)> make;
    } changes[] = {
        {"a commit of another connection of this program",
         [](DatabaseContentMemo&, const QString& path) {
             Database::open(path).execute(QStringLiteral("UPDATE t SET v = 10 WHERE v = 1"));
         }},
        {"a commit of a user's file connection of this program",
         [](DatabaseContentMemo&, const QString& path) {
             Database::open_user_file(path).execute(
                 QStringLiteral("UPDATE t SET v = 10 WHERE v = 1"));
         }},
        {"a commit of another program",
         [](DatabaseContentMemo&, const QString& path) {
             committed_by_another_program(path, "UPDATE t SET v = 10 WHERE v = 1");
         }},
        {"the file replaced under its name, as an update replaces it",
         [](DatabaseContentMemo& test, const QString& path) {
             const QString update = test.made(QStringLiteral("update.mdb"), 10);
             ASSERT_EQ(::rename(QFile::encodeName(update).constData(),
                                QFile::encodeName(path).constData()),
                       0);
         }},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.change);
        const QString path = made(QStringLiteral("core.mdb"), 1);
        worked = 0;
        EXPECT_EQ(sum(path), "3");  // 1 + 2
        EXPECT_EQ(sum(path), "3");
        EXPECT_EQ(worked, 1);
        c.make(*this, path);
        EXPECT_EQ(sum(path), "12");  // 10 + 2
        EXPECT_EQ(sum(path), "12");
        EXPECT_EQ(worked, 2);
        QFile::remove(path);
    }
}

// Every ask is counted under its value's name, by either form, whether the value is worked or
// handed out again, so that tests can hold a reader to asking once.
TEST_F(DatabaseContentMemo, EachAskIsCountedUnderItsName) {
    const QString path = made(QStringLiteral("core.mdb"), 1);
    const long long sums = memo_asks(QStringLiteral("sum"));
    const long long files = memo_asks(QStringLiteral("file sum"));
    EXPECT_EQ(sum(path), "3");
    EXPECT_EQ(sum(path), "3");
    const auto rows = worked_once_for_file<int>(path, QStringLiteral("file sum"), [](Database& db) {
        return db.OpenRecordset(Select(QStringLiteral("t"))).RecordCount();
    });
    EXPECT_EQ(*rows, 2);
    EXPECT_EQ(memo_asks(QStringLiteral("sum")) - sums, 2);
    EXPECT_EQ(memo_asks(QStringLiteral("file sum")) - files, 1);
    EXPECT_EQ(memo_asks(QStringLiteral("never asked")), 0);
}

// A connection in the midst of a transaction of its own sees what no other connection sees yet:
// what is worked on it is worked afresh each time and never kept for the others.
TEST_F(DatabaseContentMemo, WhatAConnectionSeesInsideItsOwnTransactionIsNotKept) {
    const QString path = made(QStringLiteral("core.mdb"), 1);
    EXPECT_EQ(sum(path), "3");
    Database writer = Database::open(path);
    const auto summed_on_writer = [&] {
        return worked_once_for_content(writer, QStringLiteral("sum"), [this](Database& on) {
            ++worked;
            Recordset rs = on.OpenRecordset(Select(QStringLiteral("t")));
            long long total = 0;
            for (; !rs.Eof(); rs.MoveNext()) total += rs.whole(QStringLiteral("v"));
            return QString::number(total);
        });
    };
    {
        Transaction transaction(writer);
        writer.execute(QStringLiteral("UPDATE t SET v = 10 WHERE v = 1"));
        EXPECT_EQ(summed_on_writer(), "12");
        EXPECT_EQ(summed_on_writer(), "12");
        EXPECT_EQ(worked, 3);
    }  // rolled back: what the others are handed is the file's content, never the 12 seen inside
    EXPECT_EQ(sum(path), "3");
    EXPECT_EQ(summed_on_writer(), "3");
}

}  // namespace
}  // namespace kestran
