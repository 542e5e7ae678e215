#include "comp_mod_tables.h"

#include <gtest/gtest.h>

#include "admin_test_db.h"

namespace kestran {
namespace {

using test::make_core_db;
using test::rows_of;

// Classes 3 and 4 belong to modifier 2, 17 to 5, 20 to 6, 30 to 7; class 99 exists nowhere.
// Components 12 to 15 are second-level, 1 is first-level.
const char* const kScenario = R"sql(
INSERT INTO [Components] VALUES (1, 'First level', 1, 1, 0), (12, 'Twelve', 1, 2, 0),
    (13, 'Thirteen', 1, 2, 0), (14, 'Fourteen', 1, 2, 0), (15, 'Fifteen', 1, 2, 0);
INSERT INTO [Modifier Classes] ([Class ID], [Mod ID], [Mod Type]) VALUES
    (3, 2, 1), (4, 2, 1), (17, 5, 2), (20, 6, 2), (30, 7, 2);
INSERT INTO [Energy] ([Component ID], [Modifiers]) VALUES (14, '-20-');
INSERT INTO [Emissions] ([Component ID], [Modifiers]) VALUES
    (12, '-3-17-'), (13, '-3-'), (13, '-4-'), (14, '-30-'), (15, ''), (15, NULL), (15, '--'), (15, '-99-'),
    (1, '-3-');
INSERT INTO [Sequestration] ([Component ID], [Modifiers]) VALUES (14, '-20-');
INSERT INTO [Calculations] ([Calc ID], [Component ID], [Suspend]) VALUES
    (100, 12, 0), (101, 12, 1), (102, 13, 0), (103, 1, 0), (104, 14, 0);
INSERT INTO [Calculations Details] ([Calc ID], [Sequence], [DP ID], [Type]) VALUES
    (100, 1, 7, 1), (100, 2, 1, 2), (100, 3, 9, 1), (100, 4, 2, 3), (100, 5, 0, 4),
    (101, 1, 7, 1), (101, 2, 8, 1),
    (102, 1, 1, 2),
    (103, 1, 5, 1);
)sql";

const QStringList kCompModFields{QStringLiteral("Comp ID"), QStringLiteral("Mod ID")};
const QStringList kDataCompCalcsFields{QStringLiteral("Component ID"), QStringLiteral("Data ID")};

std::vector<QStringList> pairs(std::initializer_list<std::pair<int, int>> list) {
    std::vector<QStringList> rows;
    for (const auto& [a, b] : list) rows.push_back({QString::number(a), QString::number(b)});
    return rows;
}

// Modifiers per component in the order first met (tables in their fixed order, rows in stored
// order), each once; empty keys, "--" and a class the database lacks add nothing; first-level
// components get no rows.
TEST(CompModTables, ModifiersOfEachSecondLevelComponentInOrderFirstMet) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    rebuild_comp_mod_tables(db);
    EXPECT_EQ(rows_of(db, QStringLiteral("Comp-Mod"), kCompModFields),
              pairs({{12, 2}, {12, 5}, {13, 2}, {14, 7}, {14, 6}}));
}

// Data items of each second-level component's calculations, suspended ones included, each once,
// from data-item tokens only.
TEST(CompModTables, DataItemsOfEachSecondLevelComponentsCalculations) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    rebuild_comp_mod_tables(db);
    EXPECT_EQ(rows_of(db, QStringLiteral("Data-Comp-Calcs"), kDataCompCalcsFields),
              pairs({{12, 7}, {12, 9}, {12, 8}}));
}

// Calculation 100's row stored twice is the one calculation, its data items listed once, as the
// runs count it once.
TEST(CompModTables, ACalculationsRowStoredTwiceListsItsDataItemsOnce) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    db.execute(QStringLiteral(
        "INSERT INTO [Calculations] ([Calc ID], [Component ID], [Suspend]) VALUES (100, 12, 0)"));
    rebuild_comp_mod_tables(db);
    EXPECT_EQ(rows_of(db, QStringLiteral("Data-Comp-Calcs"), kDataCompCalcsFields),
              pairs({{12, 7}, {12, 9}, {12, 8}}));
}

TEST(CompModTables, RebuildReplacesEarlierRowsAndRepeatsExactly) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    db.exec_script(QStringLiteral(
        "INSERT INTO [Comp-Mod] VALUES (99, 99); INSERT INTO [Data-Comp-Calcs] VALUES (99, 99);"));
    rebuild_comp_mod_tables(db);
    const auto comp_mod = rows_of(db, QStringLiteral("Comp-Mod"), kCompModFields);
    const auto data_comp = rows_of(db, QStringLiteral("Data-Comp-Calcs"), kDataCompCalcsFields);
    rebuild_comp_mod_tables(db);
    EXPECT_EQ(rows_of(db, QStringLiteral("Comp-Mod"), kCompModFields), comp_mod);
    EXPECT_EQ(rows_of(db, QStringLiteral("Data-Comp-Calcs"), kDataCompCalcsFields), data_comp);
    EXPECT_EQ(comp_mod.size(), 5u);
    EXPECT_EQ(data_comp.size(), 3u);
}

// Without any second-level component neither table may keep rows of components that are no
// longer second-level.
TEST(CompModTables, NoSecondLevelComponentEmptiesBothTables) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QStringLiteral(R"sql(
        INSERT INTO [Components] VALUES (1, 'First level', 1, 1, 0);
        INSERT INTO [Comp-Mod] VALUES (12, 2);
        INSERT INTO [Data-Comp-Calcs] VALUES (12, 7);)sql"));
    rebuild_comp_mod_tables(db);
    EXPECT_TRUE(rows_of(db, QStringLiteral("Comp-Mod"), kCompModFields).empty());
    EXPECT_TRUE(rows_of(db, QStringLiteral("Data-Comp-Calcs"), kDataCompCalcsFields).empty());
}

TEST(CompModTables, AFailedRebuildLeavesTheTablesAsTheyWere) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    db.exec_script(QStringLiteral(
        "INSERT INTO [Comp-Mod] VALUES (99, 99); DROP TABLE [Calculations Details];"));
    EXPECT_THROW(rebuild_comp_mod_tables(db), DatabaseError);
    EXPECT_EQ(rows_of(db, QStringLiteral("Comp-Mod"), kCompModFields), pairs({{99, 99}}));
}

}  // namespace
}  // namespace kestran
