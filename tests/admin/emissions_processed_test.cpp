#include "emissions_processed.h"

#include <gtest/gtest.h>

#include "admin_test_db.h"

namespace kestran {
namespace {

using test::make_core_db;
using test::rows_of;

// Classes 3, 9, 10 and 12 are fixed and 7, 8, 20 and 21 variable by their own stored Mod Type;
// modifier 3 calls itself variable, but only the class rows count. Class 99 has no row and counts
// as fixed. Component 40 carries the cases, 41 a plain spread of CO2, 42 is first-level and 43
// has no rows.
const char* const kScenario = R"sql(
INSERT INTO [Components] VALUES (40, 'Forty', 1, 2, 0), (41, 'Forty-one', 1, 2, 0), (42, 'First level', 1, 1, 0),
    (43, 'Forty-three', 1, 2, 0);
INSERT INTO [Modifiers] VALUES (3, 'Says variable', 2, 2);
INSERT INTO [Modifier Classes] ([Class ID], [Mod ID], [Mod Type]) VALUES
    (3, 1, 1), (7, 2, 2), (8, 2, 2), (9, 4, 1), (10, 4, 1), (12, 3, 1), (20, 5, 2), (21, 5, 2);
INSERT INTO [Emissions] ([Component ID], [Modifiers], [CO2], [CH4], [N2O], [CO2e]) VALUES
    (40, '-3-7-12-', 1, 2, 0.5, NULL),
    (40, '-3-8-12-', 5, 0, 0, NULL),
    (40, '-9-10-', -4, NULL, NULL, NULL),
    (40, '-9-10-', -2, NULL, NULL, NULL),
    (40, '', NULL, NULL, NULL, 7),
    (40, '--', 0, 0, 0, 7),
    (40, '-20-21-', -99999, 3, NULL, NULL),
    (40, NULL, 1, -99999, NULL, 5),
    (40, '-12-', -99999, NULL, NULL, NULL),
    (40, '-99-', 5, NULL, NULL, NULL),
    (41, '', 5, NULL, NULL, NULL),
    (41, '', 2, NULL, NULL, NULL),
    (41, '', 9, NULL, NULL, NULL),
    (42, '', 1, 1, 1, NULL);
)sql";

const QStringList kProcessedFields{QStringLiteral("Comp ID"), QStringLiteral("Fixed Mods"),
                                   QStringLiteral("CO2"),     QStringLiteral("CH4"),
                                   QStringLiteral("N2O"),     QStringLiteral("CO2e")};
const QStringList kMinmaxFields{QStringLiteral("Comp ID"),  QStringLiteral("Fixed Mods"),
                                QStringLiteral("CO2 max"),  QStringLiteral("CO2 min"),
                                QStringLiteral("CH4 max"),  QStringLiteral("CH4 min"),
                                QStringLiteral("N2O max"),  QStringLiteral("N2O min"),
                                QStringLiteral("CO2e max"), QStringLiteral("CO2e min")};

std::vector<QStringList> rows(std::initializer_list<const char*> lines) {
    std::vector<QStringList> out;
    for (const char* line : lines) out.push_back(QString::fromLatin1(line).split(QLatin1Char('|')));
    return out;
}

Database rebuilt(const QTemporaryDir& dir, int ch4_gwp = 25, int n2o_gwp = 298) {
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    rebuild_emissions_processed(db, ch4_gwp, n2o_gwp);
    return db;
}

// One row per [Emissions] row of a second-level component: the key holds the fixed classes in
// numeric order; CO2e weighs the gases present, falls back to the stored CO2e when that sum is 0,
// and a row whose CO2 is the no-data marker carries the marker in all four values.
TEST(EmissionsProcessed, OneProcessedRowPerEmissionsRow) {
    QTemporaryDir dir;
    Database db = rebuilt(dir);
    EXPECT_EQ(
        rows_of(db, QStringLiteral("Emissions_processed"), kProcessedFields),
        rows({"40|3-12|1|2|0.5|200", "40|3-12|5|0|0|5", "40|9-10|-4|0|0|-4", "40|9-10|-2|0|0|-2",
              "40||0|0|0|7", "40||0|0|0|7", "40||-99999|-99999|-99999|-99999", "40||1|0|0|1",
              "40|12|-99999|-99999|-99999|-99999", "40|99|5|0|0|5", "41||5|0|0|5", "41||2|0|0|2",
              "41||9|0|0|9"}));
}

// Per component and key, in the order keys first occur: the extremes over the rows with data,
// started from the first of them, so negative values keep their true maximum and a key whose rows
// all lack data gets no row at all.
TEST(EmissionsProcessed, ExtremesPerComponentAndFixedKey) {
    QTemporaryDir dir;
    Database db = rebuilt(dir);
    EXPECT_EQ(rows_of(db, QStringLiteral("Emissions_processed_minmax"), kMinmaxFields),
              rows({"40|3-12|5|1|2|0|0.5|0|200|5", "40|9-10|-2|-4|0|0|0|0|-2|-4",
                    "40||1|0|0|0|0|0|7|1", "40|99|5|5|0|0|0|0|5|5", "41||9|2|0|0|0|0|9|2"}));
}

TEST(EmissionsProcessed, WeightsAreTheGivenGlobalWarmingPotentials) {
    struct Case {
        int ch4_gwp;
        int n2o_gwp;
        const char* co2e;
    };
    for (const Case& c :
         {Case{25, 298, "200"}, Case{1, 1, "3.5"}, Case{28, 265, "189.5"}, Case{0, 0, "1"}}) {
        QTemporaryDir dir;
        Database db = rebuilt(dir, c.ch4_gwp, c.n2o_gwp);
        EXPECT_EQ(
            rows_of(db, QStringLiteral("Emissions_processed"), kProcessedFields).front().at(5),
            QString::fromLatin1(c.co2e))
            << c.ch4_gwp << "/" << c.n2o_gwp;
    }
}

TEST(EmissionsProcessed, RebuildReplacesEarlierRowsAndRepeatsExactly) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QString::fromUtf8(kScenario));
    db.exec_script(QStringLiteral(
        "INSERT INTO [Emissions_processed] VALUES (99, 'x', 1, 1, 1, 1);"
        "INSERT INTO [Emissions_processed_minmax] VALUES (99, 'x', 1, 1, 1, 1, 1, 1, 1, 1);"));
    rebuild_emissions_processed(db, 25, 298);
    const auto processed = rows_of(db, QStringLiteral("Emissions_processed"), kProcessedFields);
    const auto minmax = rows_of(db, QStringLiteral("Emissions_processed_minmax"), kMinmaxFields);
    rebuild_emissions_processed(db, 25, 298);
    EXPECT_EQ(rows_of(db, QStringLiteral("Emissions_processed"), kProcessedFields), processed);
    EXPECT_EQ(rows_of(db, QStringLiteral("Emissions_processed_minmax"), kMinmaxFields), minmax);
    EXPECT_EQ(processed.size(), 13u);
    EXPECT_EQ(minmax.size(), 5u);
}

TEST(EmissionsProcessed, NoSecondLevelComponentLeavesBothTablesEmpty) {
    QTemporaryDir dir;
    Database db = make_core_db(dir, QStringLiteral(R"sql(
        INSERT INTO [Components] VALUES (42, 'First level', 1, 1, 0);
        INSERT INTO [Emissions] ([Component ID], [Modifiers], [CO2]) VALUES (42, '', 1);
        INSERT INTO [Emissions_processed] VALUES (99, 'x', 1, 1, 1, 1);)sql"));
    rebuild_emissions_processed(db, 25, 298);
    EXPECT_TRUE(rows_of(db, QStringLiteral("Emissions_processed"), kProcessedFields).empty());
    EXPECT_TRUE(rows_of(db, QStringLiteral("Emissions_processed_minmax"), kMinmaxFields).empty());
}

}  // namespace
}  // namespace kestran
