#include "core_data_identity.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "database.h"

namespace kestran {
namespace {

QString identity_of(const test::TempCoreDatabase& core) {
    Database db = Database::open_for_reading(core.path());
    return core_data_identity(db);
}

// Two cores built alike share one identity; each change an update or an administrator may make
// to what a run reads gives another, and a change only to what no run reads keeps it.
TEST(CoreDataIdentity, ChangesToWhatARunReadsAndOnlyThoseGiveAnotherIdentity) {
    const test::TempCoreDatabase reference;
    const QString identity = identity_of(reference);
    EXPECT_EQ(identity.size(), 64);
    EXPECT_EQ(identity_of(test::TempCoreDatabase()), identity);

    const struct {
        const char* change;
        bool changes_identity;
    } cases[] = {
        {"UPDATE [Emissions] SET [CH4] = 0.07 WHERE [Modifiers] = '-11-'", true},
        {"UPDATE [Modifier Classes] SET [Annual costs] = '2' WHERE [Class ID] = 11", true},
        {"INSERT INTO [Modifier Classes] VALUES (13, 'Oil additive', 1, 2, '0', '1')", true},
        // The same rows in another order: a run takes the first row of a key.
        {"CREATE TABLE t AS SELECT * FROM [Emissions] WHERE [Component ID] = 5; "
         "DELETE FROM [Emissions] WHERE [Component ID] = 5 AND [Sequence] = 2; "
         "INSERT INTO [Emissions] SELECT * FROM t WHERE [Sequence] = 2; DROP TABLE t",
         true},
        {"DROP TABLE [Class-Comp-Tab]", true},
        {"UPDATE [Version] SET [Version] = '01/01/2027'", false},
        {"DELETE FROM [References]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const test::TempCoreDatabase core;
        core.exec(QString::fromLatin1(c.change));
        EXPECT_EQ(identity_of(core) != identity, c.changes_identity);
    }
}

}  // namespace
}  // namespace kestran
