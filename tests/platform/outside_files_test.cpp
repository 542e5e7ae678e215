#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database.h"
#include "database_file_access.h"
#include "folder_taking_no_writes.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "log_writer.h"
#include "qt_print.h"
#include "small_disk.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// Files from outside, written as a crafted or damaged file would come: straight SQL text.
class OutsideFiles : public testing::Test {
  protected:
    QString file_from_sql(const char* name, const char* sql) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        Database::create(path).exec_script(QString::fromUtf8(sql));
        return path;
    }
    QByteArray bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The message of the DatabaseError `call` throws; empty when it throws none.
    template <typename Call>
    static QString error_of(Call call) {
        try {
            call();
        } catch (const DatabaseError& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    QTemporaryDir dir;
};

TEST_F(OutsideFiles, AFileOpenedForReadingIsNeitherCreatedNorWritten) {
    const QString missing = dir.filePath(QStringLiteral("missing.kmd"));
    EXPECT_TRUE(error_of([&] { Database::open_for_reading(missing); }).contains(missing));
    EXPECT_FALSE(QFile::exists(missing));

    const QString farm =
        file_from_sql("farm.kmd", "CREATE TABLE t (a INTEGER); INSERT INTO t VALUES (1);");
    const QByteArray before = bytes(farm);
    Database db = Database::open_for_reading(farm);
    const QString message = error_of([&] { db.execute(QStringLiteral("DELETE FROM t")); });
    EXPECT_TRUE(message.contains(farm)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("readonly"))) << message.toStdString();
    EXPECT_EQ(bytes(farm), before);
}

// Another program's change to a file cut short (the writer killed inside its transaction, its
// changed pages in the file and the journal that undoes them beside it): every opening, the one
// that only reads as well as the one that may write, has the engine play the journal back, so the
// file reads as its last commit left it, byte for byte, and the journal is gone. Before, a file
// only read was refused, "a change to it was cut short", while one opened to be written was read
// whole: two answers for the one file, whichever reader met it first.
TEST_F(OutsideFiles, AChangeCutShortIsUndoneByEveryOpening) {
    const test::JournalOnDisk as_the_program_writes;
    const std::function<Database(const QString&)> opens[] = {Database::open_for_reading,
                                                             Database::open_user_file};
    for (const auto& open : opens) {
        const QString farm = file_from_sql(
            "farm.kmd", "CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('committed');");
        const QByteArray committed = bytes(farm);
        test::cut_short_by_a_killed_writer(
            farm, QStringLiteral("UPDATE t SET a = 'half way'; INSERT INTO t SELECT "
                                 "hex(randomblob(3000)) FROM t"));

        Database db = open(farm);
        Recordset rs = db.OpenRecordset(Select(QStringLiteral("t")));
        ASSERT_EQ(rs.RecordCount(), 1);
        EXPECT_EQ(rs.text(QStringLiteral("a")), QStringLiteral("committed"));
        EXPECT_EQ(bytes(farm), committed);
        EXPECT_FALSE(QFile::exists(farm + QStringLiteral("-journal")));
        QFile::remove(farm);
    }
}

// The same file on a disk that takes no writes (mounted read-only): the engine cannot undo the
// change, and the reading is refused in words that name the journal, the file and the journal
// left as they were, rather than read with the half-made change in it.
TEST_F(OutsideFiles, AChangeCutShortThatCannotBeUndoneIsRefusedNamingTheJournal) {
    const test::JournalOnDisk as_the_program_writes;
    const test::SmallDisk disk(1 << 20);
    ASSERT_TRUE(disk.mounted()) << disk.why_not().toStdString();
    const QString farm = disk.filePath(QStringLiteral("farm.kmd"));
    Database::create(farm).exec_script(
        QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('committed');"));
    test::cut_short_by_a_killed_writer(farm, QStringLiteral("UPDATE t SET a = 'half way'"));
    const QByteArray cut_short = bytes(farm);
    ASSERT_TRUE(disk.make_read_only());

    for (const auto& open : {Database::open_for_reading, Database::open_user_file}) {
        const QString message = error_of([&] { open(farm); });
        EXPECT_TRUE(message.contains(QStringLiteral("a change to it was cut short")))
            << message.toStdString();
        EXPECT_TRUE(message.contains(farm + QStringLiteral("-journal"))) << message.toStdString();
        EXPECT_EQ(bytes(farm), cut_short);
        EXPECT_TRUE(QFile::exists(farm + QStringLiteral("-journal")));
    }
}

// A file in write-ahead mode that another program left without its log's index ("-shm"), where
// the engine cannot make the index: on a disk mounted read-only, or in a folder the user may not
// write, the file itself writable or not; its log ("-wal") beside it holding a commit, or gone
// too. Every way of opening a file, and the copy of one, refuses it in the one text that names
// the index and says what to do (`missing_log_index_text`), and makes nothing beside it. The
// engine meets it at the first reading, as "unable to open database file" where the log lies
// beside the file, and, in a folder the user may not write without the log, as "attempt to write
// a readonly database", which was all it was told as before.
TEST_F(OutsideFiles, AFileInWriteAheadModeWhoseLogIndexCannotBeMadeIsToldInOneTextByEveryOpening) {
    const test::JournalOnDisk as_another_program_writes;
    const QString copy = dir.filePath(QStringLiteral("copy.kmd"));
    const struct {
        const char* how;
        std::function<void(const QString& path)> open;
    } openings[] = {
        {"the program's own", [](const QString& path) { Database::open(path); }},
        {"for reading", [](const QString& path) { Database::open_for_reading(path); }},
        {"a user's file", [](const QString& path) { Database::open_user_file(path); }},
        {"a user's file alone", [](const QString& path) { Database::open_user_file_alone(path); }},
        {"copied", [&](const QString& path) { replace_with_database_copy(path, copy); }},
    };
    for (const auto& place : test::FolderTakingNoWrites::kCases) {
        for (const test::LogLeft& log : test::kLogsLeft) {
            SCOPED_TRACE(testing::Message() << place.where << ", " << log.left);
            test::FolderTakingNoWrites folder(place.way);
            ASSERT_TRUE(folder.ready()) << folder.why_not().toStdString();
            const QString farm = folder.filePath(QStringLiteral("farm.kmd"));
            Database::create(farm).exec_script(
                QStringLiteral("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('committed');"));
            test::left_without_log_index(farm, QStringLiteral("UPDATE t SET a = 'in the log'"),
                                         log);
            const QStringList beside = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
            ASSERT_TRUE(folder.close()) << folder.why_not().toStdString();
            for (const auto& opening : openings) {
                SCOPED_TRACE(opening.how);
                try {
                    opening.open(farm);
                    ADD_FAILURE() << "opened";
                } catch (const DatabaseError& error) {
                    EXPECT_EQ(QString::fromUtf8(error.what()), missing_log_index_text(farm));
                    EXPECT_TRUE(told_in_its_own_words(error));
                }
                EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), beside);
                EXPECT_FALSE(QFile::exists(copy));
            }
        }
    }
}

// Every way of opening refuses a named pipe and a folder by name, before SQLite opens them: the
// pipe would block the open until some other program wrote to it.
TEST_F(OutsideFiles, OnlyRegularFilesAreOpened) {
    const QString pipe = dir.filePath(QStringLiteral("pipe.kmd"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.kmd"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const std::function<Database(const QString&)> opens[] = {
        Database::open, Database::open_for_reading, Database::open_user_file};
    for (const QString& path : {pipe, folder})
        for (const auto& open : opens)
            EXPECT_EQ(error_of([&] { open(path); }),
                      QStringLiteral("The file \"%1\" is not a regular file.").arg(path));
    const QString link = dir.filePath(QStringLiteral("link.kmd"));
    ASSERT_TRUE(QFile::link(file_from_sql("farm.kmd", "CREATE TABLE t (a);"), link));
    EXPECT_EQ(Database::open_for_reading(link).table_names(), std::vector<QString>{"t"});
}

TEST_F(OutsideFiles, FilesFromOutsideAreDefensiveAndTheirSchemaUntrusted) {
    const QString farm = file_from_sql("farm.kmd", "CREATE TABLE t (a INTEGER);");
    const auto setting = [](const Database& db, int option) {
        int value = -1;
        sqlite3_db_config(db.handle(), option, -1, &value);
        return value;
    };
    for (const Database& db : {Database::open_for_reading(farm), Database::open_user_file(farm)}) {
        EXPECT_EQ(setting(db, SQLITE_DBCONFIG_DEFENSIVE), 1);
        EXPECT_EQ(setting(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA), 0);
    }
}

TEST_F(OutsideFiles, AStatementThatNeverEndsIsStoppedWithTheFileNamed) {
    const QString farm = file_from_sql(
        "endless.kmd",
        "CREATE VIEW [XSave Data] AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
        "FROM n) SELECT x AS [Data Item ID], x AS [User Data] FROM n;");
    Database db = Database::open_for_reading(farm);
    const QString message =
        error_of([&] { db.execute(QStringLiteral("SELECT count(*) FROM [XSave Data]")); });
    EXPECT_TRUE(message.contains(farm)) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("more work"))) << message.toStdString();
    // The connection stays usable for the next statement.
    EXPECT_NO_THROW(db.execute(QStringLiteral("SELECT 1")));
}

TEST_F(OutsideFiles, ATableMustBeARealTableWithItsFields) {
    const TableDef wanted{QStringLiteral("XSave Data"),
                          {{QStringLiteral("Data Item ID"), FieldType::Long},
                           {QStringLiteral("User Data"), FieldType::Double}}};
    struct Case {
        const char* name;
        const char* sql;
        const char* problem;  // empty when the table is accepted
    };
    const Case cases[] = {
        {"good.kmd", "CREATE TABLE [XSave Data] ([data item id], [USER DATA], [Extra]);", ""},
        {"missing.kmd", "CREATE TABLE other (a);", "it has no table \"XSave Data\""},
        {"view.kmd",
         "CREATE TABLE t (a, b); CREATE VIEW [XSave Data] AS SELECT a AS [Data Item ID], b AS "
         "[User Data] FROM t;",
         "\"XSave Data\" is a view, not a table"},
        {"virtual.kmd",
         "CREATE VIRTUAL TABLE [XSave Data] USING fts5([Data Item ID], [User Data]);",
         "\"XSave Data\" is a virtual table, not a table"},
        {"columns.kmd", "CREATE TABLE [XSave Data] ([Data Item ID], [Quantity]);",
         "the table \"XSave Data\" has no field \"User Data\""},
    };
    for (const Case& c : cases) {
        const QString path = file_from_sql(c.name, c.sql);
        Database db = Database::open_for_reading(path);
        const QString message = error_of([&] { db.require_table(wanted); });
        if (*c.problem == '\0') {
            EXPECT_TRUE(message.isEmpty()) << c.name << ": " << message.toStdString();
        } else {
            EXPECT_EQ(message, QStringLiteral("The file \"%1\" cannot be used: %2")
                                   .arg(path, QString::fromUtf8(c.problem)))
                << c.name;
        }
    }
}

TEST_F(OutsideFiles, APathStartingWithFileIsAPath) {
    // As a URI this would name an in-memory database with no tables.
    const QString path = dir.filePath(QStringLiteral("file:farm.kmd?mode=memory"));
    Database::create(path).exec_script(QStringLiteral("CREATE TABLE t (a);"));
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    EXPECT_TRUE(Database::open_for_reading(QStringLiteral("file:farm.kmd?mode=memory"))
                    .has_table(QStringLiteral("t")));
    EXPECT_THROW(Database::open_for_reading(QStringLiteral("file:other.kmd")), DatabaseError);
    QDir::setCurrent(previous);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("other.kmd"))));
}

}  // namespace
}  // namespace kestran
