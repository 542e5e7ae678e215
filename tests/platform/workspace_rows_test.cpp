#include "workspace_rows.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "qt_print.h"

namespace kestran {
namespace {

// A text read against the last one shares it while the stored bytes repeat, and is read afresh
// whenever they change or the field holds another kind of value.
TEST(TableRows, RepeatedTextsReadAsEveryFieldReads) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Database db = Database::create(dir.filePath(QStringLiteral("t.mdb")));
    db.execute(QStringLiteral("CREATE TABLE [T] ([V])"));
    db.execute(QStringLiteral(
        "INSERT INTO [T] VALUES ('a'), ('a'), (2.5), ('a'), (NULL), (''), (''), (3), ('3'), "
        "('Räume'), ('Räume'), ('a')"));
    TableRows rows(db, QStringLiteral("T"), {QStringLiteral("V")});
    TableRows::LastText last;
    QStringList read;
    QStringList expected;
    while (rows.next()) {
        read << rows.text(0, last);
        expected << rows.text(0);
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(read,
              (QStringList{"a", "a", "2.5", "a", "", "", "", "3", "3", "Räume", "Räume", "a"}));
}

}  // namespace
}  // namespace kestran
