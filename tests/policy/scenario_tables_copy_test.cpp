// A farm taken into a project's scenario as another program left the farm file.

#include "scenario_tables_copy.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "changed_sources.h"
#include "database.h"
#include "journal_on_disk.h"
#include "qt_print.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran {
namespace {

QStringList baseline_items(const QString& project) {
    QStringList items;
    Database db = Database::open_for_reading(project);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("XSave Items Baseline")));
         !rs.Eof(); rs.MoveNext())
        items << rs.text(QStringLiteral("Numbers"));
    return items;
}

// The farm file as another program left it, its change a third item added: the change cut short
// (its journal beside the file), the change committed in the write-ahead log beside it, the change
// cut short on a disk mounted read-only. The baseline takes the farm as SQLite reads it: the
// change undone, or the commit taken in; where the change cannot be undone the copy is refused
// naming the journal and the project keeps what it held.
TEST(ScenarioTablesCopy, AFarmIsTakenInAsSQLiteReadsIt) {
    const test::JournalOnDisk as_the_program_writes;
    for (const test::SourceState& left : test::kSourceStates) {
        SCOPED_TRACE(left.what);
        QTemporaryDir dir;
        const QString project = dir.filePath(QStringLiteral("project.kpp"));
        create_policy_project_db(project);
        Database::open(project).execute(
            QStringLiteral("INSERT INTO [XSave Items Baseline] VALUES ('Earlier')"));
        const test::ChangedSource farm(
            left.how, QStringLiteral("farm.kmd"),
            [](const QString& p) {
                create_farm_save_db(p);
                Database::open(p).execute(
                    QStringLiteral("INSERT INTO [XSave Items] VALUES ('E1'), ('C1')"));
            },
            QStringLiteral("INSERT INTO [XSave Items] VALUES ('S12')"));

        QString refused;
        try {
            Database db = Database::open_user_file(project);
            Transaction transaction(db);
            database_table_copy(farm.path(), db, 1);
            transaction.commit();
        } catch (const DatabaseError& error) {
            refused = QString::fromUtf8(error.what());
        }

        if (farm.readable()) {
            EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
            EXPECT_EQ(baseline_items(project), farm.change_committed()
                                                   ? (QStringList{"E1", "C1", "S12"})
                                                   : (QStringList{"E1", "C1"}));
        } else {
            EXPECT_TRUE(refused.contains(unfinished_change_reason(farm.path())))
                << refused.toStdString();
            EXPECT_EQ(baseline_items(project), QStringList{"Earlier"});
        }
    }
}

}  // namespace
}  // namespace kestran
