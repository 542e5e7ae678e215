#include "lookup_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core_test_db.h"
#include "database.h"

namespace kestran {
namespace {

using test::TempCoreDatabase;

TEST(CoreLookupTables, FlagTablesHoldTheClassesOfTheirOwnFactorTableOnly) {
    const TempCoreDatabase db;
    const CoreLookupTables t = *core_lookup_tables_of(db.path());
    struct Case {
        int component;
        int cls;
        int emissions;
        int sequestration;
        int other_impacts;
    };
    const Case cases[] = {
        {5, 10, 1, 0, 0},  // one table
        {7, 40, 1, 1, 0},  // two tables
        {8, 30, 1, 1, 1},  // three tables
        {6, 21, 1, 0, 0},  // its Economic and Energy rows set nothing
        {4, 50, 0, 0, 0},  // Energy only
        {5, 12, 0, 0, 0},  // in no factor row
        {10, 5, 0, 0, 0},  // the pair swapped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "component " << c.component << ", class " << c.cls);
        EXPECT_EQ(t.comp_class_emissions(c.component, c.cls), c.emissions);
        EXPECT_EQ(t.comp_class_sequestration(c.component, c.cls), c.sequestration);
        EXPECT_EQ(t.comp_class_other_impacts(c.component, c.cls), c.other_impacts);
    }
    EXPECT_EQ(t.skipped_rows, 0);
}

// Pairs packed side by side: each reads back alone, those on either side of it stay clear, and
// the corners of the table hold.
TEST(ClassFlagTable, EachPairIsFlaggedAlone) {
    const std::pair<int, int> flagged[] = {{0, 0},   {0, 63}, {0, 64},
                                           {3, 999}, {4, 0},  {1000, 1000}};
    ClassFlagTable t;
    for (const auto& [component, cls] : flagged) t.set(component, cls);
    for (int component = 0; component < ClassFlagTable::kSize; ++component)
        for (int cls = 0; cls < ClassFlagTable::kSize; ++cls) {
            const bool expected = std::find(std::begin(flagged), std::end(flagged),
                                            std::pair{component, cls}) != std::end(flagged);
            ASSERT_EQ(t(component, cls), expected ? 1 : 0)
                << "component " << component << ", class " << cls;
        }
    EXPECT_EQ(t(1001, 0), 0);
    EXPECT_EQ(t(0, -1), 0);
}

TEST(CoreLookupTables, NamesAndClassFactsByID) {
    const TempCoreDatabase db;
    const CoreLookupTables t = *core_lookup_tables_of(db.path());
    EXPECT_EQ(t.component_names[5], "Dairy cows");
    EXPECT_EQ(t.component_names[1], "Dairy herd");
    EXPECT_EQ(t.component_names[10], "");
    EXPECT_EQ(t.class_names[42], "Extended season");
    EXPECT_EQ(t.modifier_names[4], "Grazing practices");
    EXPECT_EQ(t.class_mod_info[21][CoreLookupTables::kModTypeColumn], 1);
    EXPECT_EQ(t.class_mod_info[21][CoreLookupTables::kModIdColumn], 2);
    EXPECT_EQ(t.class_mod_info[40][CoreLookupTables::kModTypeColumn], 2);
    EXPECT_EQ(t.class_mod_info[40][CoreLookupTables::kModIdColumn], 4);
    EXPECT_EQ(t.class_mod_info[13][CoreLookupTables::kModIdColumn], 0);
    EXPECT_EQ(t.modifier_mod_types[6], 1);
    EXPECT_EQ(t.modifier_mod_types[3], 2);
    EXPECT_EQ(t.modifier_mod_types[7], 0);
}

TEST(CoreLookupTables, EmptyCoreDatabaseGivesEmptyTablesWithoutWarning) {
    const TempCoreDatabase db(QString{});
    const CoreLookupTables t = *core_lookup_tables_of(db.path());
    EXPECT_EQ(t.skipped_rows, 0);
    EXPECT_EQ(t.component_names[0], "");
    EXPECT_EQ(t.class_mod_info[0][CoreLookupTables::kModIdColumn], 0);
    EXPECT_EQ(t.comp_class_emissions(0, 0), 0);
}

TEST(CoreLookupTables, RowsThatCannotBeHeldAreSkippedAndCounted) {
    const TempCoreDatabase db;
    db.exec(QStringLiteral(R"(
        INSERT INTO [Class-Comp-Tab] VALUES
            (12, 5, 'emissions'),        -- not a table name the readers use: ignored
            (12, 2000, 'Energy'),        -- not loaded at all: ignored
            (12, 1000, 'Emissions'),     -- last place
            (12, 1001, 'Emissions'),     -- skipped
            (1001, 5, 'Sequestration'),  -- skipped
            (NULL, 5, 'Other impacts');  -- skipped
        INSERT INTO [Modifier Classes] VALUES
            (600, 'Last named class', 6, 1, NULL, NULL),
            (601, 'Unnamed class', 6, 1, NULL, NULL),  -- type and modifier held, name skipped
            (1000, 'Last class', 6, 1, NULL, NULL),    -- name skipped
            (1001, 'Beyond', 6, 1, NULL, NULL),        -- skipped
            (70, 'No type', 6, NULL, NULL, NULL),      -- name held, type skipped
            (71, 'Huge type', 6, 40000, NULL, NULL);   -- not a 16-bit type: skipped
        INSERT INTO [Modifiers] VALUES
            (200, 'Last modifier', 2, 1),
            (201, 'Beyond', 2, 1),                      -- skipped
            (7, NULL, 2, 1);                            -- type held, name skipped
        INSERT INTO [Components] VALUES
            (1000, 'Last component', 1, 2, 0),
            (1001, 'Beyond', 1, 2, 0),                  -- skipped
            (NULL, 'No ID', 1, 2, 0),                   -- skipped
            (-1, 'Negative', 1, 2, 0);                  -- skipped
    )"));
    const CoreLookupTables t = *core_lookup_tables_of(db.path());
    EXPECT_EQ(t.skipped_rows, 13);
    EXPECT_EQ(t.comp_class_emissions(5, 12), 0);
    EXPECT_EQ(t.comp_class_emissions(1000, 12), 1);
    EXPECT_EQ(t.class_names[600], "Last named class");
    EXPECT_EQ(t.class_mod_info[601][CoreLookupTables::kModIdColumn], 6);
    EXPECT_EQ(t.class_mod_info[1000][CoreLookupTables::kModTypeColumn], 1);
    EXPECT_EQ(t.class_names[70], "No type");
    EXPECT_EQ(t.class_mod_info[70][CoreLookupTables::kModIdColumn], 0);
    EXPECT_EQ(t.modifier_names[200], "Last modifier");
    EXPECT_EQ(t.modifier_mod_types[7], 2);
    EXPECT_EQ(t.modifier_names[7], "");
    EXPECT_EQ(t.component_names[1000], "Last component");
    // Places that do not exist read as empty.
    EXPECT_EQ(t.comp_class_emissions(1001, 12), 0);
    EXPECT_EQ(t.comp_class_sequestration(5, -1), 0);
    EXPECT_EQ(table_entry(t.component_names, 1001), "");
    EXPECT_EQ(table_entry(t.class_names, 601), "");
}

TEST(CoreLookupTables, LaterRowWithTheSameIdWins) {
    const TempCoreDatabase db;
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (5, 'Dairy cows renamed', 1, 2, 0);"));
    EXPECT_EQ(core_lookup_tables_of(db.path())->component_names[5], "Dairy cows renamed");
}

TEST(CoreLookupTables, MissingFileIsAnError) {
    EXPECT_THROW(core_lookup_tables_of(QStringLiteral("/nonexistent/kestran1.mdb")), DatabaseError);
}

}  // namespace
}  // namespace kestran
