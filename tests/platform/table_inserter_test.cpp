/*
 * Checks that TableInserter writes rows into a table of a newly created database, with every case
 * run once for each Adding mode. Each test sets values by field position, calls insert, and reads
 * the table back through rows(), comparing the result with text that expected() builds from the
 * same name_of values. The Rows table refuses a negative ID, so writing -1 or -5 is how the tests
 * make a row the database refuses.
 */
#include "table_inserter.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "number_text.h"
#include "qt_print.h"

namespace kestran {
namespace {

// Every case runs with the rows added where they are inserted and with them added alongside.
class TableInserterTest : public testing::TestWithParam<TableInserter::Adding> {
  protected:
    // The directory and database are fixture members, so each test starts from an empty file. The
    // CHECK on ID is what later tests trip to get a DatabaseError.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = std::make_unique<Database>(Database::create(dir.filePath(QStringLiteral("t.mdb"))));
        db->execute(QStringLiteral(
            "CREATE TABLE [Rows] ([ID] INTEGER NOT NULL CHECK ([ID] >= 0), [Name] TEXT, "
            "[Note] TEXT)"));
    }

    // Every row in stored order, each field with its stored type.
    QStringList rows() {
        QStringList out;
        for (Recordset rs = db->OpenRecordset(Select(QStringLiteral("Rows"))); !rs.Eof();
             rs.MoveNext()) {
            QStringList fields;
            for (const char* name : {"ID", "Name", "Note"}) {
                const QVariant v = rs.field(QString::fromLatin1(name));
                // A null field reads as the word "null" and empty text as nothing, so "0||null"
                // means empty text in Name and a null Note.
                fields << (v.isNull() ? QStringLiteral("null") : v.toString());
            }
            out << fields.join(QLatin1Char('|'));
        }
        return out;
    }

    QString name_of(int i) const {
        // Every seventh ID, 0 included, gets a null QString. It is stored as empty text, so ID 0
        // reads "0||null". Other IDs mix accented, currency and four-byte characters.
        return i % 7 == 0 ? QString() : QStringLiteral("Räume €%1 \U0001F404").arg(i);
    }

    // Only ID and Name are set, so Note is stored as null, matching the "null" that expected()
    // writes.
    void add(TableInserter& inserter, int id) {
        inserter.set(0, id);
        inserter.set(1, name_of(id));
        inserter.insert();
    }

    QStringList expected(int count) const {
        QStringList out;
        for (int i = 0; i < count; ++i) out << QStringLiteral("%1|%2|null").arg(i).arg(name_of(i));
        return out;
    }

    QTemporaryDir dir;
    std::unique_ptr<Database> db;
};

// Counts around the rows one statement adds, so that full statements, the rest and both meet.
TEST_P(TableInserterTest, RowsEndInTheOrderInsertedWithTheirValues) {
    for (const int count : {0, 1, 49, 50, 51, 100, 333}) {
        // The table outlives the loop, so each count starts by emptying it.
        db->DeleteRows(Select(QStringLiteral("Rows")));
        {
            Transaction transaction(*db);
            TableInserter inserter(*db, QStringLiteral("Rows"),
                                   {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
            for (int i = 0; i < count; ++i) add(inserter, i);
            transaction.commit();
        }
        EXPECT_EQ(rows(), expected(count)) << count << " rows";
    }
}

TEST_P(TableInserterTest, EmptyTextIsStoredAsTextAndAFieldNotSetAsNull) {
    {
        TableInserter inserter(
            *db, QStringLiteral("Rows"),
            {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Note")}, GetParam());
        inserter.set(0, 1);
        inserter.set(1, QString());
        inserter.insert();
        // Values do not carry over between rows: row 2 reads a null Name although row 1 set one,
        // so each insert leaves every field unset for the next row.
        inserter.set(0, 2);
        inserter.set(2, QStringLiteral(""));
        inserter.insert();
    }
    EXPECT_EQ(db->OpenRecordset(Select(QStringLiteral("Rows"))).RecordCount(), 2);
    Recordset rs = db->OpenRecordset(Select(QStringLiteral("Rows")));
    EXPECT_FALSE(rs.is_null(QStringLiteral("Name")));
    EXPECT_TRUE(rs.is_null(QStringLiteral("Note")));
    rs.MoveNext();
    EXPECT_TRUE(rs.is_null(QStringLiteral("Name")));
    EXPECT_FALSE(rs.is_null(QStringLiteral("Note")));
}

// Texts reach the table whole, a NUL inside one included, and the program's tables check
// their length in characters: 255 of two bytes each pass, 256 do not.
TEST_P(TableInserterTest, TextsAreStoredWholeAndMeetTheTablesLengthChecks) {
    db->create_table({QStringLiteral("Checked"),
                      {{QStringLiteral("Name"), FieldType::Text, true},
                       {QStringLiteral("Note"), FieldType::Memo, true}}});
    // The cases are a null string, one letter, 255 two-byte letters at the length limit, four
    // characters with two NULs inside, and a string that begins with a surrogate pair.
    const QStringList names{QString(), QStringLiteral("a"), QString(255, QChar(0xE4)),
                            QStringView(u"a\0b\0", 4).toString(),
                            QStringLiteral("\U0001F404 ends")};
    {
        TableInserter inserter(*db, QStringLiteral("Checked"),
                               {QStringLiteral("Name"), QStringLiteral("Note")}, GetParam());
        for (const QString& name : names) {
            inserter.set(0, name);
            // Note gets each text twice, so the loop below can check Note against Name doubled.
            inserter.set(1, name + name);
            inserter.insert();
        }
    }
    QStringList stored;
    for (Recordset rs = db->OpenRecordset(Select(QStringLiteral("Checked"))); !rs.Eof();
         rs.MoveNext()) {
        EXPECT_EQ(rs.text(QStringLiteral("Note")),
                  rs.text(QStringLiteral("Name")) + rs.text(QStringLiteral("Name")));
        stored << rs.text(QStringLiteral("Name"));
    }
    EXPECT_EQ(stored, names);
    // A size of 4 shows the NULs were kept and the text was not cut at the first one.
    EXPECT_EQ(stored.value(3).size(), 4);

    TableInserter inserter(*db, QStringLiteral("Checked"), {QStringLiteral("Name")}, GetParam());
    inserter.set(0, QString(256, QChar(0xE4)));
    // insert only holds the over-long row; the check fails when flush sends it.
    inserter.insert();
    EXPECT_THROW(inserter.flush(), DatabaseError);
}

// A table or field that is not there fails where the writer is made, before any row is held.
TEST_P(TableInserterTest, AMissingTableOrFieldFailsWhereTheWriterIsMade) {
    // This uses the default Adding mode. The error comes from the constructor alone, before any
    // set or insert.
    EXPECT_THROW(TableInserter(*db, QStringLiteral("Nowhere"), {QStringLiteral("ID")}),
                 DatabaseError);
    EXPECT_THROW(TableInserter(*db, QStringLiteral("Rows"),
                               {QStringLiteral("ID"), QStringLiteral("Missing")}),
                 DatabaseError);
}

TEST_P(TableInserterTest, RowsHeldBackAreInPlaceForEveryRead) {
    TableInserter inserter(*db, QStringLiteral("Rows"),
                           {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
    for (int i = 0; i < 3; ++i) add(inserter, i);
    // The rows are read while the inserter still holds them and no flush was called, so reads see
    // held rows.
    EXPECT_EQ(rows(), expected(3));
    add(inserter, 3);
    EXPECT_EQ(rows(), expected(4));
}

TEST_P(TableInserterTest, ARolledBackTransactionLeavesNoRowBehind) {
    {
        // The transaction is never committed, and the inserter, declared after it, is destroyed
        // first.
        Transaction transaction(*db);
        TableInserter inserter(*db, QStringLiteral("Rows"),
                               {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
        for (int i = 0; i < 75; ++i) add(inserter, i);
    }
    // An inserter that outlives the transaction its rows were written in drops them with it.
    {
        // Declared before the transaction, this inserter is destroyed after the rollback and adds
        // none of the five rows.
        TableInserter inserter(*db, QStringLiteral("Rows"),
                               {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
        {
            Transaction transaction(*db);
            for (int i = 0; i < 5; ++i) add(inserter, i);
        }
    }
    EXPECT_EQ(rows(), QStringList());
}

TEST_P(TableInserterTest, ARefusedRowFailsTheWriteAndLeavesTheTableAsItWas) {
    // In each case the refused row sits at a different place among 70. The exception leaves before
    // commit, so rows written before it are dropped too.
    for (const int bad_row : {3, 49, 60}) {
        EXPECT_THROW(
            {
                Transaction transaction(*db);
                TableInserter inserter(*db, QStringLiteral("Rows"),
                                       {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
                for (int i = 0; i < 70; ++i) add(inserter, i == bad_row ? -1 : i);
                transaction.commit();
            },
            DatabaseError)
            << bad_row;
        EXPECT_EQ(rows(), QStringList()) << bad_row;
    }
}

// A figure is stored as the text a cell shows for it, whatever the decimal mark.
TEST_P(TableInserterTest, FiguresAreStoredAsTheirCellText) {
    // These values test text conversion: 0.1+0.2 is not exactly 0.3, there are small and large
    // exponents, an integer beyond the ones a double holds exactly, and a repeating fraction.
    const double values[] = {0.1 + 0.2, -2.5, 1e-5, 1e20, 12345678901234567.0, 1.0 / 3};
    const QChar marks[] = {QLatin1Char('.'), QLatin1Char(','), QChar(0x066B)};
    QStringList wanted;
    {
        TableInserter inserter(*db, QStringLiteral("Rows"),
                               {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
        int id = 0;
        for (const QChar mark : marks)
            for (const double value : values) {
                inserter.set(0, id);
                inserter.set_figure(1, value, mark);
                inserter.insert();
                // The expected text comes from format_number itself, so the test checks that
                // set_figure stores that text rather than any fixed rendering; IDs run from 0 to
                // 17.
                wanted << QStringLiteral("%1|%2|null").arg(id++).arg(format_number(value, mark));
            }
    }
    EXPECT_EQ(rows(), wanted);
}

TEST_P(TableInserterTest, RowsHeldAtTheEndAreAddedWithoutATransaction) {
    {
        TableInserter inserter(*db, QStringLiteral("Rows"),
                               {QStringLiteral("ID"), QStringLiteral("Name")}, GetParam());
        // No transaction is open here; the 52 rows are in the table once the inserter is
        // destroyed.
        for (int i = 0; i < 52; ++i) add(inserter, i);
    }
    EXPECT_EQ(rows(), expected(52));
    // The refused row raises DatabaseError by the end of the block at the latest, and the 52
    // earlier rows stay as they were.
    EXPECT_THROW(
        {
            TableInserter inserter(*db, QStringLiteral("Rows"), {QStringLiteral("ID")}, GetParam());
            inserter.set(0, -5);
            inserter.insert();
        },
        DatabaseError);
    EXPECT_EQ(rows(), expected(52));
}

// Every TEST_P above runs once with Here and once with Alongside.
INSTANTIATE_TEST_SUITE_P(Adding, TableInserterTest,
                         testing::Values(TableInserter::Adding::Here,
                                         TableInserter::Adding::Alongside));

}  // namespace
}  // namespace kestran
