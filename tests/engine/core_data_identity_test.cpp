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
// to what a run reads gives another, and a change only to what no run reads keeps it: a factor
// row's notes, sequence, unit or case studies, a calculation's description.
TEST(CoreDataIdentity, ChangesToWhatARunReadsAndOnlyThoseGiveAnotherIdentity) {
    const test::TempCoreDatabase reference;
    const QString identity = identity_of(reference);
    EXPECT_TRUE(identity.startsWith("2:"));
    EXPECT_EQ(identity.size(), 66);
    EXPECT_EQ(identity_of(test::TempCoreDatabase()), identity);

    const struct {
        const char* change;
        bool changes_identity;
    } cases[] = {
        {"UPDATE [Emissions] SET [CH4] = 0.07 WHERE [Modifiers] = '-11-'", true},
        {"UPDATE [Emissions] SET [CH4] = NULL WHERE [Modifiers] = '-11-'", true},
        {"UPDATE [Emissions] SET [Refs] = '9' WHERE [Modifiers] = '-11-'", true},
        {"UPDATE [Emissions] SET [Quality] = 'Z' WHERE [Modifiers] = '-11-'", true},
        {"UPDATE [Modifier Classes] SET [Annual costs] = '2' WHERE [Class ID] = 11", true},
        {"INSERT INTO [Modifier Classes] VALUES (13, 'Oil additive', 1, 2, '0', '1')", true},
        {"UPDATE [Calculations] SET [Equation] = [Equation] || ' * 1'", true},
        // The same rows in another order: a run takes the first row of a key.
        {"CREATE TABLE t AS SELECT * FROM [Emissions] WHERE [Component ID] = 5; "
         "DELETE FROM [Emissions] WHERE [Component ID] = 5 AND [Sequence] = 2; "
         "INSERT INTO [Emissions] SELECT * FROM t WHERE [Sequence] = 2; DROP TABLE t",
         true},
        {"DROP TABLE [Class-Comp-Tab]", true},
        {"UPDATE [Emissions] SET [Notes] = 'checked'", false},
        {"UPDATE [Emissions] SET [Sequence] = [Sequence] + 10, [Unit_ID] = 2, "
         "[Case studies] = '4'",
         false},
        {"UPDATE [Calculations] SET [Description] = 'described again'", false},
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

// A file written before this form of the identity records a digest of every field of those
// tables without "2:". It is judged by that digest of the core in use now: the same core gives
// the record back, so its options stay; a changed factor, or a note changed, gives another (the
// earlier form took every field), so its options go with the words of other core data, never
// silently kept beside a changed core.
TEST(CoreDataIdentity, ARecordOfTheEarlierFormIsJudgedByTheEarlierDigestOfTheCoreNow) {
    const test::TempCoreDatabase reference;
    Database db = Database::open_for_reading(reference.path());
    const QString earlier = core_data_identity_as_recorded(QString(64, QLatin1Char('0')), db);
    EXPECT_EQ(earlier.size(), 64);
    EXPECT_FALSE(earlier.contains(':'));
    EXPECT_EQ(core_data_identity_as_recorded(earlier, db), earlier);
    EXPECT_EQ(core_data_identity_as_recorded(core_data_identity(db), db), core_data_identity(db));
    EXPECT_EQ(core_data_identity_as_recorded(QString(), db), core_data_identity(db));
    for (const char* change : {"UPDATE [Emissions] SET [CH4] = 0.07 WHERE [Modifiers] = '-11-'",
                               "UPDATE [Emissions] SET [Notes] = 'checked'"}) {
        SCOPED_TRACE(change);
        const test::TempCoreDatabase core;
        core.exec(QString::fromLatin1(change));
        Database changed = Database::open_for_reading(core.path());
        EXPECT_NE(core_data_identity_as_recorded(earlier, changed), earlier);
    }
}

}  // namespace
}  // namespace kestran
