/*
 * Tests the Database layer over SQLite. The fixture gives each test a new file holding a
 * Components table, and the tests drive it through Select and Condition, walk and edit Recordsets,
 * and use Transaction and the open functions for the program's own files, users' files and files
 * only read. Other connections, made straight through sqlite3, stand for another program that
 * writes a schema, holds a lock or takes part in a raw-byte swap. Each test checks one rule:
 * stored row order, case-blind matching, literal filter values, typed wildcards, field conversion
 * and range, rollback, lock waits, error text or the integrity check.
 */
#include "database.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>

#include "case_blind_names.h"
#include "qt_print.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

// Each test gets test.mdb in a temporary directory of its own. Components has a Long ID, a Text
// name whose true flag lets it take the empty text (see ZeroLengthRuleIsKept), a Double Weight and
// a Single Row.
class DatabaseTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Held through a pointer so that a test can reset it and close the connection before the
        // file's bytes are read and swapped.
        db = std::make_unique<Database>(Database::create(dir.filePath(QStringLiteral("test.mdb"))));
        db->create_table({QStringLiteral("Components"),
                          {{QStringLiteral("Component ID"), FieldType::Long},
                           {QStringLiteral("Component Name"), FieldType::Text, true},
                           {QStringLiteral("Weight"), FieldType::Double},
                           {QStringLiteral("Row"), FieldType::Single}}});
    }

    // Appends one row with only ID and name set, so Weight and Row stay null. The recordset is
    // opened on the whole table only to get a cursor that can add.
    void add(long long id, const QString& name) {
        Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components")));
        rs.AddNew();
        rs.setField(QStringLiteral("Component ID"), id);
        rs.setField(QStringLiteral("Component Name"), name);
        rs.Update();
    }

    // IDs of a statement's rows, walked as every reader walks them.
    std::vector<long long> ids(const Select& select) {
        // Field names are looked up case-blind, so "component id" in lower case reads the
        // Component ID column.
        std::vector<long long> out;
        Recordset rs = db->OpenRecordset(select);
        // Returns early because MoveFirst throws on an empty statement, as
        // EmptyStatementIsAtEndAndCountsZero shows.
        if (rs.Eof()) return out;
        rs.MoveFirst();
        while (!rs.Eof()) {
            out.push_back(rs.whole(QStringLiteral("component id")));
            rs.MoveNext();
        }
        return out;
    }
    std::vector<long long> all_ids() { return ids(Select(QStringLiteral("Components"))); }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// An empty statement is at its end at once and counts zero, and moving to a first row that does
// not exist throws instead of doing nothing.
TEST_F(DatabaseTest, EmptyStatementIsAtEndAndCountsZero) {
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components")));
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_THROW(rs.MoveFirst(), DatabaseError);
}

// Rows come back in the order they were stored, 3 then 1, not sorted by ID, so MoveLast lands on
// Beef. A null Weight reads as 0 through number(), and only is_null tells it apart from a stored
// 0.
TEST_F(DatabaseTest, WalksCountsAndReadsFieldsWithoutRegardToCase) {
    add(3, QStringLiteral("Dairy cows"));
    add(1, QStringLiteral("Beef"));
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("components")));
    rs.MoveLast();
    EXPECT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs.text(QStringLiteral("COMPONENT NAME")), "Beef");
    rs.MoveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("component name")), "Dairy cows");
    EXPECT_TRUE(rs.is_null(QStringLiteral("Weight")));
    EXPECT_EQ(rs.number(QStringLiteral("Weight")), 0);
    EXPECT_THROW(rs.field(QStringLiteral("No such field")), DatabaseError);
}

// Stored order is 5, 2, 9, 1. Deleting 2 and adding it again puts it at the end, giving 5, 9, 1,
// 2, so a removed row's place is not reused.
TEST_F(DatabaseTest, StoredOrderSurvivesDeletesAndReAdds) {
    for (long long id : {5, 2, 9, 1}) add(id, QStringLiteral("c%1").arg(id));
    db->DeleteRows(Select(QStringLiteral("Components"))
                       .where(Condition::eq(QStringLiteral("Component ID"), 2)));
    add(2, QStringLiteral("again"));
    EXPECT_EQ(all_ids(), (std::vector<long long>{5, 9, 1, 2}));
}

TEST_F(DatabaseTest, DeleteWhileWalkingClearsTheStatementsRows) {
    for (long long id : {1, 2, 3, 4})
        add(id, id % 2 ? QStringLiteral("odd") : QStringLiteral("even"));
    // Rows 1 and 3 are "odd", and the filter "ODD" finds them because text equality is case-blind.
    Recordset rs = db->OpenRecordset(
        Select(QStringLiteral("Components"))
            .where(Condition::eq(QStringLiteral("Component Name"), QStringLiteral("ODD"))));
    rs.MoveLast();
    const int n = rs.RecordCount();
    rs.MoveFirst();
    // The loop runs on n, counted before any delete, because RecordCount drops as rows go. Two
    // Delete and MoveNext pairs remove rows 1 and 3 and leave the cursor at the end.
    for (int i = 0; i < n; ++i) {
        rs.Delete();
        rs.MoveNext();
    }
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.RecordCount(), 0);
    EXPECT_EQ(all_ids(), (std::vector<long long>{2, 4}));
}

// Each value is converted to its field's type when set: text "8" becomes the Long 8, 0.1 in the
// Double is kept exactly, and 0.1 in the Single comes back as 0.1f widened to double. 2.5 in the
// Text field comes back as "2.5".
TEST_F(DatabaseTest, EditWritesThroughAndConvertsToTheFieldType) {
    add(7, QStringLiteral("Sheep"));
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components"))
                                         .where(Condition::eq(QStringLiteral("Component ID"), 7)));
    rs.Edit();
    rs.setField(QStringLiteral("Component ID"), QStringLiteral("8"));
    rs.setField(QStringLiteral("Weight"), 0.1);
    rs.setField(QStringLiteral("Row"), 0.1);
    rs.setField(QStringLiteral("Component Name"), 2.5);
    rs.Update();
    // Unfiltered, and the table holds only the edited row, so the first row is the one written.
    Recordset again = db->OpenRecordset(Select(QStringLiteral("Components")));
    EXPECT_EQ(again.whole(QStringLiteral("Component ID")), 8);
    EXPECT_EQ(again.number(QStringLiteral("Weight")), 0.1);
    EXPECT_EQ(again.number(QStringLiteral("Row")), static_cast<double>(0.1f));
    EXPECT_EQ(again.text(QStringLiteral("Component Name")), "2.5");

    // Text that does not convert to a number is refused in setField itself, before any Update.
    again.Edit();
    EXPECT_THROW(again.setField(QStringLiteral("Component ID"), QStringLiteral("eight")),
                 DatabaseError);
}

TEST_F(DatabaseTest, TextEqualityIgnoresCase) {
    add(1, QStringLiteral("Dairy Cows"));
    EXPECT_EQ(ids(Select(QStringLiteral("Components"))
                      .where(Condition::eq(QStringLiteral("Component Name"),
                                           QStringLiteral("dairy cows")))),
              std::vector<long long>{1});
}

// Names that would break or widen a statement if they were spliced into it.
TEST_F(DatabaseTest, FilterValuesAreTakenLiterally) {
    // Row 1 holds the quote, row 2 '%', row 3 '_' and row 4 '*'. Each search finds only its own
    // row, so none of these acts as a wildcard or breaks the statement. "A" finds all seven rows,
    // because every name holds an 'a' in one case or the other.
    const QStringList names{"O'Brien's farm", "100% grass", "a_b", "a*b", "plain", "axb", "Ab"};
    for (int i = 0; i < names.size(); ++i) add(i + 1, names[i]);
    const auto containing = [&](const QString& t) {
        return ids(Select(QStringLiteral("Components"))
                       .where(Condition::contains(QStringLiteral("Component Name"), t)));
    };
    EXPECT_EQ(containing(QStringLiteral("'")), std::vector<long long>{1});
    EXPECT_EQ(containing(QStringLiteral("%")), std::vector<long long>{2});
    EXPECT_EQ(containing(QStringLiteral("_")), std::vector<long long>{3});
    EXPECT_EQ(containing(QStringLiteral("*")), std::vector<long long>{4});
    EXPECT_EQ(containing(QStringLiteral("A")), (std::vector<long long>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(ids(Select(QStringLiteral("Components"))
                      .where(Condition::eq(QStringLiteral("Component Name"),
                                           QStringLiteral("O'Brien's farm")))),
              std::vector<long long>{1});
}

// A typed search pattern: "*" and "?" are its wildcards, while SQL's own stay plain characters.
TEST_F(DatabaseTest, PatternWildcardsAreStarAndQuestionMark) {
    // Same seven names as FilterValuesAreTakenLiterally, so the IDs match across both tests.
    const QStringList names{"O'Brien's farm", "100% grass", "a_b", "a*b", "plain", "axb", "Ab"};
    for (int i = 0; i < names.size(); ++i) add(i + 1, names[i]);
    const auto matching = [&](const QString& p) {
        return ids(Select(QStringLiteral("Components"))
                       .where(Condition::matches(QStringLiteral("Component Name"), p)));
    };
    // '%' and '_' inside a typed pattern match only themselves, so only rows 2 and 3 answer their
    // patterns.
    EXPECT_EQ(matching(QStringLiteral("*'*")), std::vector<long long>{1});
    EXPECT_EQ(matching(QStringLiteral("*%*")), std::vector<long long>{2});
    EXPECT_EQ(matching(QStringLiteral("*_*")), std::vector<long long>{3});
    // '?' stands for exactly one character. a_b, a*b and axb match (3, 4, 6), but "Ab" (7) has
    // nothing between its letters. "a*" then takes every name starting with a in either case: 3,
    // 4, 6, 7.
    EXPECT_EQ(matching(QStringLiteral("a?b")), (std::vector<long long>{3, 4, 6}));
    EXPECT_EQ(matching(QStringLiteral("a*")), (std::vector<long long>{3, 4, 6, 7}));
    // Finds nothing. If the backslash were an escape, the pattern would be "ab" and would match
    // "Ab" case-blind, so the backslash must be taken as a plain character.
    EXPECT_EQ(matching(QStringLiteral("a\\b")), std::vector<long long>{});
}

// The filters a user types and the text equality fold the letters of every language, as the
// name checks do, under every locale (the table of `case_blind_names.h`).
TEST_F(DatabaseTest, FiltersAndTextEqualityIgnoreTheCaseOfEveryLetter) {
    // One row for each name in the shared table, with IDs from 1 in table order.
    for (int i = 0; i < test::case_blind_names().size(); ++i) add(i + 1, test::case_blind_names()[i]);
    const auto names = [&](const Condition& condition) {
        QStringList out;
        for (Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components")).where(condition));
             !rs.Eof(); rs.MoveNext())
            out << rs.text(QStringLiteral("Component Name"));
        return out;
    };
    const QString field = QStringLiteral("Component Name");
    // typed is shared between the two lambdas. The helper calls type() with a text and then calls
    // the reader, which filters on whatever was typed last.
    QString typed;
    const auto type = [&](const QString& text) { typed = text; };
    test::expect_case_blind_filter(type, [&] { return names(Condition::contains(field, typed)); });
    test::expect_case_blind_filter(
        type, [&] { return names(Condition::matches(field, QLatin1Char('*') + typed + QLatin1Char('*'))); });
    // The name check gets a maker of a predicate: a name counts as present when eq finds at least
    // one row for it.
    test::expect_case_blind_name_check([&] {
        return [&](const QString& name) { return !names(Condition::eq(field, name)).isEmpty(); };
    });
}

// A file another program wrote, whose columns are SQLite's NOCASE and whose view filters with
// LIKE, opened as a user's file (defensive, its schema untrusted) and as a file only read: the
// view runs, with LIKE folding every letter, and the equality of the program's statements too.
TEST_F(DatabaseTest, AnotherProgramsFileWithLikeInItsSchemaIsReadWithTheFoldingLike) {
    // Written straight through sqlite3, not through Database, so the file carries a NOCASE column
    // and a view using LIKE, as a file from another program could.
    const QString path = dir.filePath(QStringLiteral("other.kbf"));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE [Bookmarks] ([Bookmark Name] TEXT COLLATE NOCASE);"
                           "INSERT INTO [Bookmarks] VALUES ('Ähnlich grass'), ('Wet diesel');"
                           "CREATE VIEW [Similar] AS SELECT * FROM [Bookmarks] "
                           "WHERE [Bookmark Name] LIKE '%ÄHN%';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // SQLite's built-in LIKE folds case only for ASCII letters. The view's '%ÄHN%' can match
    // "Ähnlich grass" only if each open form supplies a LIKE that folds Ä too.
    for (Database (*open)(const QString&) : {&Database::open_user_file, &Database::open_for_reading}) {
        Database file = open(path);
        Recordset similar = file.OpenRecordset(Select(QStringLiteral("Similar")));
        ASSERT_EQ(similar.RecordCount(), 1);
        EXPECT_EQ(similar.text(QStringLiteral("Bookmark Name")), QStringLiteral("Ähnlich grass"));
        // eq with "äHNLICH GRASS" must also find the row, so the program's own equality folds
        // non-ASCII letters on these connections.
        EXPECT_EQ(file.OpenRecordset(Select(QStringLiteral("Bookmarks"))
                                         .where(Condition::eq(QStringLiteral("Bookmark Name"),
                                                              QStringLiteral("äHNLICH GRASS"))))
                      .RecordCount(),
                  1);
    }
}

TEST_F(DatabaseTest, ClassMembershipMatchesWholeIdsOnly) {
    db->create_table({QStringLiteral("Emissions"),
                      {{QStringLiteral("Component ID"), FieldType::Long},
                       {QStringLiteral("Modifiers"), FieldType::Text, true}}});
    // Keys list class numbers between dashes. class_in_key(3) takes rows 1 ("-3-17-") and 2
    // ("-1-3-") but not 13, 31 or the empty key, so only a whole number between dashes matches.
    const QStringList keys{"-3-17-", "-1-3-", "-13-", "-31-", ""};
    for (int i = 0; i < keys.size(); ++i)
        db->execute(QStringLiteral("INSERT INTO [Emissions] VALUES (?, ?)"), {i + 1, keys[i]});
    EXPECT_EQ(ids(Select(QStringLiteral("Emissions")).where(Condition::class_in_key(3))),
              (std::vector<long long>{1, 2}));
}

TEST_F(DatabaseTest, AndOrConditionsJoin) {
    for (long long id : {1, 2, 3}) add(id, QStringLiteral("n%1").arg(id));
    // or_ widens the match to IDs 1 or 3, while and_ with name n3 narrows ID 1 to nothing, since
    // no row has both.
    EXPECT_EQ(ids(Select(QStringLiteral("Components"))
                      .where(Condition::eq(QStringLiteral("Component ID"), 1))
                      .or_(Condition::eq(QStringLiteral("Component ID"), 3))),
              (std::vector<long long>{1, 3}));
    EXPECT_TRUE(
        ids(Select(QStringLiteral("Components"))
                .where(Condition::eq(QStringLiteral("Component ID"), 1))
                .and_(Condition::eq(QStringLiteral("Component Name"), QStringLiteral("n3"))))
            .empty());
}

TEST_F(DatabaseTest, FailedBulkWriteLeavesTableAsItWas) {
    add(1, QStringLiteral("kept"));
    // Inside the transaction every row is deleted and row 2 added. The bad setField then throws
    // before commit, and leaving the lambda by that exception rolls it all back, so only row 1 is
    // left.
    const auto rewrite = [&] {
        Transaction transaction(*db);
        db->DeleteRows(Select(QStringLiteral("Components")));
        add(2, QStringLiteral("new"));
        Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components")));
        rs.AddNew();
        rs.setField(QStringLiteral("Component ID"), QStringLiteral("not a number"));
        transaction.commit();
    };
    EXPECT_THROW(rewrite(), DatabaseError);
    EXPECT_EQ(all_ids(), std::vector<long long>{1});

    {
        // A later transaction on the same connection still commits, so the failed one left nothing
        // open behind it.
        Transaction transaction(*db);
        add(2, QStringLiteral("landed"));
        transaction.commit();
    }
    EXPECT_EQ(all_ids(), (std::vector<long long>{1, 2}));
}

// Inner code that ends the savepoint and leaves a transaction of its own open makes the rollback
// fail; the connection must not stay inside that transaction, where later writes would never land.
TEST_F(DatabaseTest, AFailedRollbackIsReportedAndTheConnectionOpenedAfresh) {
    // static because the handler must be a capture-less lambda to convert to QtMessageHandler. It
    // is cleared in case the test runs more than once in a process.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) warnings << text;
        });
    {
        Transaction transaction(*db);
        add(1, QStringLiteral("released by the inner code"));
        // Releases the savepoint the transaction opened, which commits row 1, then opens a plain
        // transaction. Row 2 lands in it, the rollback at scope end finds no savepoint, and
        // reopening the connection drops row 2, leaving IDs 1 and 3.
        db->exec_script(QStringLiteral("RELEASE kestran_1; BEGIN;"));
        add(2, QStringLiteral("inside the stray transaction"));
    }
    qInstallMessageHandler(previous);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(db->path())) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains(QStringLiteral("no such savepoint")))
        << warnings[0].toStdString();
    // Autocommit 1 means the handle is no longer inside any transaction, so row 3 is written at
    // once.
    EXPECT_EQ(sqlite3_get_autocommit(db->handle()), 1);
    add(3, QStringLiteral("landed"));
    EXPECT_EQ(all_ids(), (std::vector<long long>{1, 3}));
}

TEST_F(DatabaseTest, NumbersBeyondAFieldsRangeAreRefused) {
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("Components")));
    rs.AddNew();
    // 1e300, text "-1e19" and NaN all lie outside a 64-bit integer, so each is refused for the
    // Long field.
    for (const QVariant& huge : {QVariant(1e300), QVariant(QStringLiteral("-1e19")),
                                 QVariant(std::numeric_limits<double>::quiet_NaN())})
        EXPECT_THROW(rs.setField(QStringLiteral("Component ID"), huge), DatabaseError)
            << huge.toString().toStdString();
    // 1e300 is beyond a float's range of about 3.4e38 and is refused for the Single field. 8.9e18,
    // below 2^63 (about 9.22e18), and 3e38 are accepted.
    EXPECT_THROW(rs.setField(QStringLiteral("Row"), 1e300), DatabaseError);
    rs.setField(QStringLiteral("Component ID"), 8.9e18);
    rs.setField(QStringLiteral("Row"), 3e38);
}

TEST_F(DatabaseTest, ErrorsNameTheFileAndTheReason) {
    // Returns the thrown message, or an empty string when nothing throws, so isEmpty below tests
    // that quoted_name refused the name.
    const auto message = [](auto call) {
        try {
            call();
        } catch (const DatabaseError& e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    const QString bad_sql = message([&] { db->execute(QStringLiteral("SELECT * FROM nowhere")); });
    EXPECT_TRUE(bad_sql.contains(db->path()) && bad_sql.contains(QStringLiteral("no such table")))
        << bad_sql.toStdString();
    const QString bad_script = message([&] { db->exec_script(QStringLiteral("BOGUS;")); });
    EXPECT_TRUE(bad_script.contains(db->path()) && bad_script.contains(QStringLiteral("syntax")))
        << bad_script.toStdString();
    EXPECT_FALSE(message([] { quoted_name(QStringLiteral("a]b")); }).isEmpty());
    EXPECT_FALSE(message([] { quoted_name(QString()); }).isEmpty());
}

// Another program's lock on the file, held by a connection of its own: a read of every kind of
// connection waits for a lock let go within the wait and reads the file as written; a lock held
// past the wait is told in the one message for a file in use, naming it, never as a statement
// that failed or a file that cannot be opened.
TEST_F(DatabaseTest, AReadWaitsForAnotherProgramsLockAndTellsOneHeldPastTheWaitAsInUse) {
    add(1, QStringLiteral("Dairy"));
    const QString path = db->path();
    // A raw connection on the same file stands for another program holding the lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    const auto read_names = [&](Database (*open)(const QString&)) {
        Database reader = open(path);
        QStringList names;
        for (Recordset rs = reader.OpenRecordset(Select(QStringLiteral("Components"))); !rs.Eof();
             rs.MoveNext())
            names << rs.text(QStringLiteral("Component Name"));
        return names;
    };
    const struct {
        const char* access;
        Database (*open)(const QString&);
    } readers[] = {{"the program's own", &Database::open},
                   {"a user's file", &Database::open_user_file},
                   {"a file only read", &Database::open_for_reading}};
    for (const auto& reader : readers) {
        SCOPED_TRACE(reader.access);
        // The exclusive transaction with an update holds the file locked. The thread commits after
        // 300 ms, and the read must wait through that and see Beef.
        ASSERT_EQ(
            sqlite3_exec(other, "BEGIN EXCLUSIVE; UPDATE Components SET [Component Name] = 'Beef'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        std::thread letting_go([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        });
        EXPECT_EQ(read_names(reader.open), QStringList{QStringLiteral("Beef")});
        letting_go.join();

        // This time the lock is never let go within the read, so the read must fail with the
        // file-in-use error. If it does not throw, said stays empty and the comparison fails.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        QString said;
        try {
            read_names(reader.open);
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(file_in_use(error));
            said = QString::fromUtf8(error.what());
        }
        EXPECT_EQ(said, file_in_use_text(path));
        // Rolls back and writes Dairy back so the next kind of reader starts from the same
        // content.
        ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "UPDATE Components SET [Component Name] = 'Dairy'", nullptr,
                               nullptr, nullptr),
                  SQLITE_OK);
    }
    sqlite3_close(other);
}

TEST_F(DatabaseTest, OpeningRequiresAnExistingDatabaseFile) {
    // A missing file is refused, and opening does not create it.
    EXPECT_THROW(Database::open(dir.filePath(QStringLiteral("missing.mdb"))), DatabaseError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("missing.mdb"))));
    QFile junk(dir.filePath(QStringLiteral("junk.kmd")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is no database file at all, only some text that is long enough");
    junk.close();
    EXPECT_THROW(Database::open_user_file(junk.fileName()), DatabaseError);
    // test.mdb already exists from SetUp, so create refuses it instead of overwriting.
    EXPECT_THROW(Database::create(dir.filePath(QStringLiteral("test.mdb"))), DatabaseError);
}

// SQLite's integrity check judges the file the connection has open, whatever the path names
// by then: a sound file replaced under its name by a damaged copy passes on the connection that
// read it, and the copy fails on a connection of its own, and the other way round. The damaged
// copy miscounts its free pages in its header, so it still reads whole.
TEST_F(DatabaseTest, TheIntegrityCheckJudgesTheFileTheConnectionReads) {
    for (int id = 1; id <= 200; ++id) add(id, QStringLiteral("component %1").arg(id));
    // Closes the fixture's connection so that no connection of its own holds test.mdb while its
    // bytes are read and the file is replaced.
    db.reset();
    const QString path = dir.filePath(QStringLiteral("test.mdb"));
    QFile sound_file(path);
    ASSERT_TRUE(sound_file.open(QIODevice::ReadOnly));
    const QByteArray sound = sound_file.readAll();
    sound_file.close();
    QByteArray damaged = sound;
    // Byte 39 is the low byte of the header's four-byte free-page count at offset 36, so adding 3
    // changes the count while the pages stay readable.
    damaged[39] = static_cast<char>(damaged[39] + 3);
    const auto write_to = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    for (const bool sound_first : {true, false}) {
        SCOPED_TRACE(sound_first ? "sound, then damaged" : "damaged, then sound");
        write_to(QStringLiteral("test.mdb"), sound_first ? sound : damaged);
        write_to(QStringLiteral("other.mdb"), sound_first ? damaged : sound);
        // Opened before the rename, so this connection keeps the file it read. With sound_first it
        // holds the sound file and passes, while fresh opens the damaged one and fails; the second
        // round swaps them.
        Database opened = Database::open_user_file(path);
        ASSERT_EQ(std::rename(QFile::encodeName(dir.filePath(QStringLiteral("other.mdb"))),
                              QFile::encodeName(path)),
                  0);
        EXPECT_EQ(passes_integrity_check(opened), sound_first);
        Database fresh = Database::open_user_file(path);
        EXPECT_EQ(passes_integrity_check(fresh), !sound_first);
    }
}

TEST_F(DatabaseTest, ZeroLengthRuleIsKept) {
    // Numbers is Text without the true flag, so it refuses the empty text.
    db->create_table(
        {QStringLiteral("XSave Items"), {{QStringLiteral("Numbers"), FieldType::Text}}});
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("XSave Items")));
    rs.AddNew();
    rs.setField(QStringLiteral("Numbers"), QString(""));
    // Refused at Update, not at setField. A new AddNew then works, and only the "C12" row is
    // stored.
    EXPECT_THROW(rs.Update(), DatabaseError);
    rs.AddNew();
    rs.setField(QStringLiteral("Numbers"), QStringLiteral("C12"));
    rs.Update();
    EXPECT_EQ(db->OpenRecordset(Select(QStringLiteral("XSave Items"))).RecordCount(), 1);
    add(1, QString(""));  // Component Name allows the empty text
}

}  // namespace
}  // namespace kestran
