#include "run_core_data.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <optional>
#include <vector>

#include "factor_lookup.h"
#include "one_field_lookups.h"
#include "program_state.h"
#include "qt_print.h"

namespace kestran {
namespace {

// Factor tables whose fields hold every kind of stored value: the columns have no declared
// type, so each value keeps the kind it was written as.
class FactorRowsTest : public testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath(QStringLiteral("core.mdb"));
        Database db = Database::create(path);
        db.execute(QStringLiteral(
            "CREATE TABLE [Emissions] ([Component ID], [Modifiers], [Quality], [Refs], [CO2], "
            "[CH4], [N2O], [CO2e], [MJ])"));
        db.execute(QStringLiteral(
            "CREATE TABLE [Other impacts] ([Component ID], [Modifiers], [Quality], [Refs], "
            "[Impact category], [PosNeg], [Score])"));
        // A table without the references field.
        db.execute(
            QStringLiteral("CREATE TABLE [Energy] ([Component ID], [Modifiers], [Quality], [MJ])"));
        db.execute(
            QStringLiteral("INSERT INTO [Emissions] VALUES "
                           "(4, '-1-', 'x', NULL, 9, 9, 9, 9, 9), "
                           "(5, '-1-', 2.5, 7, '1.5', 'abc', NULL, 3, 0.1), "
                           "(5.0, 12, 3, '3-7', ' 2e3 ', '', x'312e35', -99999, 1e-320), "
                           "(5, '-1-', 'second', NULL, 8, 8, 8, 8, 8)"));
        db.execute(
            QStringLiteral("INSERT INTO [Other impacts] VALUES "
                           "(5, '-1-', 1, NULL, '2.5', '+', 4), "
                           "(5, '-1-', 1, NULL, 3.5, '-', 6), "
                           "(5, '-1-', 1, NULL, 'n/a', 7, 8), "
                           "(5, '-2-', 1, NULL, NULL, NULL, 9)"));
        db.execute(QStringLiteral("INSERT INTO [Energy] VALUES (6, '-1-', 2, 10)"));
        // Values no number can be read from.
        db.execute(QStringLiteral(
            "INSERT INTO [Emissions] VALUES (7, '-1-', 1, NULL, x'00ff', 1e999, ' ', '1,5', "
            "'1e309')"));
    }

    QTemporaryDir dir;
    QString path;
};

using Values = std::vector<std::optional<double>>;

TEST_F(FactorRowsTest, FieldsReadAsTheirStoredKindAsksAndTheFirstRowOfAKeyWins) {
    RunCoreData core(path);
    const FactorRow* row = core.factor_row(QStringLiteral("Emissions"), 5, QStringLiteral("-1-"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->quality, "2.5");
    EXPECT_EQ(row->refs, "7");
    ASSERT_EQ(row->values.size(), 5u);
    EXPECT_EQ(row->values[0], 1.5);
    EXPECT_TRUE(is_unreadable_factor(row->values[1]));  // "abc"
    EXPECT_EQ(row->values[2], std::nullopt);
    EXPECT_EQ(row->values[3], 3.0);
    EXPECT_EQ(row->values[4], 0.1);

    // A whole-number key matches 5.0; a number stored as the key reads as its text.
    row = core.factor_row(QStringLiteral("Emissions"), 5, QStringLiteral("12"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->refs == "3-7");
    EXPECT_EQ(row->quality, "3");
    ASSERT_EQ(row->values.size(), 5u);
    EXPECT_EQ(row->values[0], 2000.0);        // blanks around the number
    EXPECT_EQ(row->values[1], std::nullopt);  // the empty text
    EXPECT_EQ(row->values[2], 1.5);           // bytes read as a number
    EXPECT_EQ(row->values[3], -99999.0);
    EXPECT_EQ(row->values[4], 1e-320);
    EXPECT_EQ(core.factor_row(QStringLiteral("Emissions"), 5, QStringLiteral("-9-")), nullptr);
}

// A field that holds something no number can be read from (bytes, an infinity, text with a comma
// or beyond the range) is told from an empty one (NULL, blanks, the empty text).
TEST_F(FactorRowsTest, ValuesThatAreNoNumberAreToldFromEmptyOnes) {
    RunCoreData core(path);
    const FactorRow* row = core.factor_row(QStringLiteral("Emissions"), 7, QStringLiteral("-1-"));
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->values.size(), 5u);
    EXPECT_TRUE(is_unreadable_factor(row->values[0]));  // x'00ff'
    EXPECT_TRUE(is_unreadable_factor(row->values[1]));  // 1e999
    EXPECT_EQ(row->values[2], std::nullopt);            // ' '
    EXPECT_TRUE(is_unreadable_factor(row->values[3]));  // '1,5'
    EXPECT_TRUE(is_unreadable_factor(row->values[4]));  // '1e309'
}

// Impact rows are told apart by their category, read as a whole number half to even; a
// category that is no number counts as 0.
TEST_F(FactorRowsTest, ImpactRowsByCategory) {
    RunCoreData core(path);
    const QString table = QStringLiteral("Other impacts");
    const QString key = QStringLiteral("-1-");
    const FactorRow* two = core.factor_row(table, 5, key, 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->pos_neg, "+");
    EXPECT_EQ(two->values, (Values{4.0}));
    const FactorRow* four = core.factor_row(table, 5, key, 4);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->values, (Values{6.0}));
    const FactorRow* none = core.factor_row(table, 5, key, 0);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->pos_neg, "7");
    const FactorRow* empty = core.factor_row(table, 5, QStringLiteral("-2-"), 0);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->pos_neg.isEmpty());
    EXPECT_EQ(core.factor_row(table, 5, key, 3), nullptr);
}

// A table is read in one pass, each row under the component its ID field equals as a whole
// number: text and fractions belong to none, and a component without rows has none.
TEST_F(FactorRowsTest, RowsBelongToTheComponentTheirIdEquals) {
    Database::open(path).execute(
        QStringLiteral("INSERT INTO [Emissions] VALUES ('5', '-7-', 1, NULL, 1, 0, 0, 0, 0), "
                       "(5.5, '-7-', 1, NULL, 2, 0, 0, 0, 0), (NULL, '-7-', 1, NULL, 3, 0, 0, "
                       "0, 0), (4.0, '-7-', 1, NULL, 4, 0, 0, 0, 0)"));
    RunCoreData core(path);
    const QString table = QStringLiteral("Emissions");
    EXPECT_EQ(core.factor_row(table, 5, QStringLiteral("-7-")), nullptr);
    EXPECT_EQ(core.factor_rows(table, 5).rows.size(), 3u);
    const FactorRow* four = core.factor_row(table, 4, QStringLiteral("-7-"));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->values[0], 4.0);
    EXPECT_EQ(core.factor_rows(table, 4).rows.size(), 2u);
    EXPECT_TRUE(core.factor_rows(table, 99).rows.empty());
    EXPECT_EQ(core.factor_row(table, 99, QStringLiteral("-1-")), nullptr);
}

// A table without one of the fields answers for a component without rows and refuses one with
// rows, as a recordset reading the missing field would, every time it is asked: a failed read
// leaves no rows behind for a later lookup to find.
TEST_F(FactorRowsTest, ATableWithoutAFieldFailsOnlyWhereARowIsRead) {
    RunCoreData core(path);
    EXPECT_EQ(core.factor_row(QStringLiteral("Energy"), 7, QStringLiteral("-1-")), nullptr);
    EXPECT_THROW(core.factor_row(QStringLiteral("Energy"), 6, QStringLiteral("-1-")),
                 DatabaseError);
    EXPECT_THROW(core.factor_row(QStringLiteral("Energy"), 6, QStringLiteral("-1-")),
                 DatabaseError);
}

// A trial's lookups find a key by its number among the rows read so far. A key that only a
// component read later holds is found there too, however often a trial looked for it before.
TEST_F(FactorRowsTest, TrialKeysFindTheRowsOfEveryComponentTheyAreUsedWith) {
    Database::open(path).execute(
        QStringLiteral("INSERT INTO [Emissions] VALUES (6, '-3-', 1, NULL, 4, 0, 0, 0, 0)"));
    RunCoreData core(path);
    const FactorSource source{core, Gwp{25, 298}, QLatin1Char('.')};
    const FactorName& co2 = *factor_name(QStringLiteral("CO2"));
    const auto co2_of = [&](long long component, const TrialKeys& keys, long long mod_class = 0) {
        NotedFactors noted;
        return take_factor_occurrence(source, co2, component, mod_class, 0, keys, noted);
    };

    const TrialKeys one{QStringLiteral("-1-"), {}, {}};
    EXPECT_EQ(co2_of(4, one), 9.0);
    EXPECT_EQ(co2_of(5, one), 1.5);
    EXPECT_EQ(co2_of(6, one), kNoData);

    const TrialKeys three{QStringLiteral("-3-"), {}, {}};
    EXPECT_EQ(co2_of(5, three), kNoData);
    EXPECT_EQ(co2_of(4, three), kNoData);
    EXPECT_EQ(co2_of(6, three), 4.0);
    EXPECT_EQ(co2_of(5, three), kNoData);

    // A calculation of one class reads that class's row, whatever the trial's keys.
    EXPECT_EQ(co2_of(5, three, 1), 1.5);
    EXPECT_EQ(co2_of(6, one, 3), 4.0);
}

// The class tables, read once for a run, give every class the texts the lookups of one class
// give: the first costs row of the class, an empty score as "0", the phrases joined in stored
// order, and only rows whose ID field holds the class's number.
TEST(ClassEconomicsTest, ReadOnceAsEachClassLookupReadsThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ProgramState state;
    state.core_db_path = dir.filePath(QStringLiteral("core.mdb"));
    {
        Database db = Database::create(state.core_db_path);
        db.execute(QStringLiteral(
            "CREATE TABLE [Modifier Classes] ([Class ID] LONG INTEGER, [Class Name] TEXT, [Mod ID] "
            "LONG INTEGER, [Mod Type] LONG INTEGER, [Capital costs] TEXT, [Annual costs] TEXT)"));
        db.execute(QStringLiteral(
            "CREATE TABLE [Mod Class Economics] ([Class ID] LONG INTEGER, [Mod ID] LONG INTEGER, "
            "[Class Name] TEXT, [Economic info] TEXT)"));
        db.execute(
            QStringLiteral("INSERT INTO [Modifier Classes] VALUES "
                           "(1, 'a', 1, 2, '3', '4'), (1, 'b', 1, 2, '9', '9'), "
                           "(2, 'c', 1, 2, NULL, ''), ('3.0', 'd', 1, 2, 2.5, 'x'), "
                           "(4.5, 'e', 1, 2, '1', '1'), ('x', 'f', 1, 2, '1', '1'), "
                           "(' 6', 'g', 1, 2, '6', '6')"));
        db.execute(
            QStringLiteral("INSERT INTO [Mod Class Economics] VALUES "
                           "(1, 1, 'a', 'first'), (2, 1, 'c', ''), (1, 1, 'a', ''), "
                           "(1, 1, 'a', 'third'), (2, 1, 'c', 'later'), (3, 1, 'd', 'x'), "
                           "(4.5, 1, 'e', 'y'), (NULL, 1, 'f', 'z'), ('6', 1, 'g', 'w')"));
    }
    RunCoreData core(state.core_db_path);
    for (long long id = 0; id <= 7; ++id) {
        SCOPED_TRACE(id);
        const RunCoreData::ClassCosts* costs = core.class_costs(id);
        for (int mode : {0, 1})
            EXPECT_EQ(costs ? class_costs_text(costs->capital, costs->annual, mode) : QString(),
                      get_class_costs(state, id, mode));
        EXPECT_EQ(core.class_economics(id), get_class_economics(state, id));
    }
    EXPECT_EQ(class_costs_text(core.class_costs(1)->capital, core.class_costs(1)->annual, 0),
              "3#4");
    EXPECT_EQ(core.class_economics(1), "first^^third");
    EXPECT_EQ(core.class_economics(2), "later");
}

}  // namespace
}  // namespace kestran
