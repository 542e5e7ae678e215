#include "core_layout.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "core_changes.h"
#include "core_table_keys.h"
#include "core_test_db.h"
#include "database.h"
#include "differing_core_rows.h"
#include "older_core_layouts.h"
#include "qt_print.h"

namespace kestran {
namespace {

// What the check every run makes of the core says of it: its refusal's words, or the empty text.
QString runs_check(Database& core) {
    try {
        refuse_differing_core_rows(core);
    } catch (const DatabaseError& error) {
        EXPECT_EQ(error.code(), SQLITE_CONSTRAINT);
        return QString::fromUtf8(error.what());
    }
    return {};
}

// A core of an older layout is refused by the layout check and by the check every run makes, in
// the same words naming the table and the field, and a reader that shows the runs' refusal in
// place of what it cannot read (a policy project's opening) shows them too; a core without a table
// no run reads is passed. The check a pre-processing step makes of some keyed tables alone is not
// the runs' whole check, and passes it.
TEST(CoreLayout, ACoreOfAnOlderLayoutIsRefusedNamingTheTableAndTheField) {
    for (const test::OlderCoreLayout& c : test::kOlderCoreLayouts) {
        SCOPED_TRACE(c.name);
        const test::TempCoreDatabase core;
        core.exec(QString::fromLatin1(c.change));
        Database db = Database::open_for_reading(core.path());
        const QString refusal = test::older_layout_refusal(c);
        EXPECT_EQ(core_layout_refusal(db), refusal);
        EXPECT_EQ(runs_check(db), refusal);
        EXPECT_EQ(differing_core_rows_refusal(db).value_or(QString()), refusal);
        EXPECT_NO_THROW(refuse_differing_core_rows(db, {QStringLiteral("Components")}));
    }
}

// Each field and table of the layout is checked: a core without any one of them is refused,
// naming it; its names are taken in any letter case, as every statement and recordset takes them.
TEST(CoreLayout, EveryTableAndFieldOfTheLayoutIsChecked) {
    for (const CoreLayoutTable& t : core_layout()) {
        for (const QString& field : t.fields) {
            SCOPED_TRACE(t.table.toStdString() + "." + field.toStdString());
            const test::TempCoreDatabase core;
            core.exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                          .arg(quoted_name(t.table), quoted_name(field)));
            Database db = Database::open_for_reading(core.path());
            EXPECT_TRUE(core_layout_refusal(db).startsWith(
                QStringLiteral("The core database's table \"%1\" has no field \"%2\",")
                    .arg(t.table, field)))
                << core_layout_refusal(db).toStdString();
        }
        SCOPED_TRACE(t.table.toStdString());
        const test::TempCoreDatabase without;
        without.exec(QStringLiteral("DROP TABLE %1").arg(quoted_name(t.table)));
        Database db = Database::open_for_reading(without.path());
        EXPECT_TRUE(core_layout_refusal(db).startsWith(
            QStringLiteral("The core database has no table \"%1\",").arg(t.table)))
            << core_layout_refusal(db).toStdString();

        const test::TempCoreDatabase other_case;
        // The engine takes no rename to the same name in other letters: it goes by way of another.
        other_case.exec(QStringLiteral("ALTER TABLE %1 RENAME TO [renamed]; ALTER TABLE [renamed] "
                                       "RENAME TO %2")
                            .arg(quoted_name(t.table), quoted_name(t.table.toUpper())));
        for (const QString& field : t.fields)
            other_case.exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3")
                                .arg(quoted_name(t.table.toUpper()), quoted_name(field),
                                     quoted_name(field.toLower())));
        Database renamed = Database::open_for_reading(other_case.path());
        EXPECT_EQ(core_layout_refusal(renamed), QString());
    }
}

// The core changes under the open program: checked and passed, then left without the emissions'
// data quality by an administrator's connection, another program or an update; the next check
// refuses it, rather than passing it as the core it checked before.
TEST(CoreLayout, ACoreChangedAfterItsCheckIsCheckedAgain) {
    const test::OlderCoreLayout& older = test::kOlderCoreLayouts[0];
    for (const test::CoreChange& change : test::kCoreChanges) {
        SCOPED_TRACE(change.name);
        const test::TempCoreDatabase core;
        {
            Database db = Database::open_for_reading(core.path());
            EXPECT_EQ(runs_check(db), QString());
        }
        change.apply(core.path(), QString::fromLatin1(older.change));
        Database db = Database::open_for_reading(core.path());
        EXPECT_EQ(runs_check(db), test::older_layout_refusal(older));
    }
}

}  // namespace
}  // namespace kestran
