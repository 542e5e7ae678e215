#include "policy_evaluation.h"

#include <gtest/gtest.h>

#include "lookup_tables.h"
#include "policy_calc_fixture.h"
#include "run_core_data.h"

namespace kestran::test {
namespace {

// Components 60 and on each hold the calculations of one case; their factor rows sit under the
// key "-70-" unless a case says otherwise.
const QString kCaseRows = QStringLiteral(R"sql(
INSERT INTO [Data Items] VALUES (4, 'Bales', 'Bales', 'bale', 'bale', 0, 1, 0, NULL, NULL, NULL);
INSERT INTO [Modifiers] VALUES (7, 'Housing', 1, 2), (8, 'Bedding', 1, 2);
INSERT INTO [Modifier Classes] VALUES
    (11, 'Cubicles', 7, 1, '0', '0'), (12, 'Straw yard', 7, 1, '0', '0'),
    (40, 'Sand', 8, 1, '0', '0'), (70, 'Key class', 8, 1, '0', '0'),
    (130, 'Big class', 7, 1, '0', '0'), (7, 'Own class', 8, 1, '0', '0');
INSERT INTO [Class-Comp-Tab] VALUES
    (11, 60, 'Emissions'), (12, 60, 'Emissions'), (130, 60, 'Emissions'),
    (9, 60, 'Emissions'), (10, 60, 'Emissions'), (12, 60, 'Sequestration');
INSERT INTO [Emissions] VALUES
    (61, 1, '-70-', 1, 0.1, 0.01, NULL, NULL, 1, '4', '', '2', ''),
    (62, 1, '-70-', NULL, NULL, NULL, 12.5, NULL, 1, '', '', '3', ''),
    (63, 1, '-70-', -99999, 0.1, NULL, NULL, NULL, 1, '', '', '3', ''),
    (64, 1, '-70-', 1, -99999, NULL, NULL, NULL, 1, '', '', '3', ''),
    (66, 1, '-70-', 5, 7, NULL, NULL, 9, 1, '4, 7', '', '4', ''),
    (66, 2, '-7-', 6, NULL, NULL, NULL, NULL, 1, '', '', '1', ''),
    (67, 1, '-70-', -3, NULL, NULL, NULL, NULL, 1, '', '', '2', '');
INSERT INTO [Other impacts] VALUES
    (65, 1, '-70-', '-', 2, 3, 7, '', '', '1', ''),
    (66, 1, '-70-', '+', 1.5, 0, 7, '9', '', '3', '');
INSERT INTO [Sequestration] VALUES
    (66, 1, '-70-', 8, NULL, 20, NULL, 1, '', '', '2', '');
INSERT INTO [Calculations] VALUES
    (101, 61, 0, 1, 0, 'tCe', '', 0, 6),
    (102, 62, 0, 1, 0, 'tCe', '', 0, 6),
    (103, 63, 0, 1, 0, 'tCe', '', 0, 6),
    (104, 64, 0, 1, 0, 'tCe', '', 0, 6),
    (105, 68, 0, 1, 0, '2*CO2', 'no Emissions row', 0, 2),
    (106, 65, 0, 2, 0, '3+Cseq', 'no Sequestration row', 0, 7),
    (107, 68, 0, 4, 0, 'Score+1', 'no Other impacts row', 5, 9),
    (108, 65, 0, 4, 0, 'Score', '', 3, 9),
    (109, 66, 0, 3, 0, 'Amount2', '', 0, 0),
    (110, 66, 0, 1, 0, 'CO2*2Amount', '', 0, 2),
    (111, 66, 0, 1, 0, 'CO2+CO2', '', 0, 2),
    (112, 66, 0, 2, 0, 'Cseq+Potential Max', '', 0, 8),
    (113, 66, 0, 1, 0, 'CO2+CH4', '', 0, 3),
    (114, 66, 0, 1, 0, 'MJ+Score', '', 0, 9),
    (115, 66, 0, 1, 0, '~4~*2', '', 0, 0),
    (116, 67, 0, 1, 0, 'CO2^2', '', 0, 2),
    (117, 66, 7, 1, 0, 'CO2', 'own class', 0, 2),
    (118, 66, 0, 1, 0, 'CO2', 'after it', 0, 2),
    (119, 66, 0, 4, 0, 'Score', 'no impact category', NULL, 9),
    (120, 66, 0, 1, 1, 'CO2', 'suspended', 0, 2);
)sql");

class PolicyEvaluationTest : public PolicyCalcTest {
  protected:
    PolicyEvaluationTest() { add_core_rows(kCaseRows); }

    // The rows of one component's calculations under the key "-70-" in every table.
    PolicyCalcRows evaluate(long long component, const PolicyDataValues& values = {}) {
        RunCoreData data(state.core_db_path);
        const auto tables = state.core_lookup_tables();
        PolicyEvaluator evaluator{
            data, *tables, state.gwp(), state.decimal_separator, clsEquation(state.decimal_char()),
            {},   {}};
        const QString key = QStringLiteral("-70-");
        PolicyCalcRows rows;
        policy_calc(evaluator, component, TrialKeys{key, key, key}, values, 3, rows);
        problems = evaluator.problems;
        missing = evaluator.missing_rows.problems(1);
        return rows;
    }

    // The row of one calculation, or nothing when it was dropped.
    std::optional<PolicyCalcRow> calc(const PolicyCalcRows& rows, const char* calc_id) {
        for (const PolicyCalcRow& row : rows)
            if (row.calc_id == QByteArray(calc_id).toLongLong()) return row;
        return std::nullopt;
    }

    QStringList problems;
    QStringList missing;  // the missing factor rows, of one circumstance
};

TEST_F(PolicyEvaluationTest, KeysTakeTheRowsFixedClassesOfTheComponentsModifiers) {
    const auto t_held = state.core_lookup_tables();
    const CoreLookupTables& t = *t_held;
    // Own class 11; the row fixes 12 (same modifier) and 40 (a modifier the component lacks).
    const std::vector<long long> merged = merged_classes(t, {11}, {12, 40});
    EXPECT_EQ(merged, (std::vector<long long>{12}));
    const TrialKeys keys = policy_mod_keys(t, 60, merged);
    EXPECT_EQ(keys.emissions, QStringLiteral("-12-"));
    EXPECT_EQ(keys.sequestration, QStringLiteral("-12-"));
    EXPECT_EQ(keys.other_impacts, QString());

    const TrialKeys sorted = policy_mod_keys(t, 60, {130, 9, 10});
    EXPECT_EQ(sorted.emissions, QStringLiteral("-9-10-130-"));
    EXPECT_EQ(sorted.sequestration, QString());

    const TrialKeys none = policy_mod_keys(t, 60, {});
    EXPECT_EQ(none.emissions, QString());
    EXPECT_EQ(none.sequestration, QString());
    EXPECT_EQ(none.other_impacts, QString());
}

TEST_F(PolicyEvaluationTest, GasSumAndMissingData) {
    const auto gas = [&](long long component) { return evaluate(component); };
    const PolicyCalcRows sum = gas(61);
    ASSERT_EQ(sum.size(), 1u);
    EXPECT_DOUBLE_EQ(sum[0].value, 6.48);  // 1 + 0.1 x 25 + 0.01 x 298
    EXPECT_EQ(sum[0].value_id, 6);
    const PolicyCalcRows co2e_only = gas(62);
    ASSERT_EQ(co2e_only.size(), 1u);
    EXPECT_DOUBLE_EQ(co2e_only[0].value, 12.5);
    EXPECT_TRUE(gas(63).empty());  // CO2 without data
    EXPECT_TRUE(gas(64).empty());  // CH4 without data: never 25 x -99999 in the sum
    EXPECT_TRUE(problems.isEmpty());
}

// A missing Emissions row drops its calculation, a missing Sequestration or Other impacts row
// counts its factor as 0; each is named with its key, and how the calculation was counted.
TEST_F(PolicyEvaluationTest, MissingRowsAndSignedScores) {
    EXPECT_FALSE(calc(evaluate(68), "105"));  // no Emissions row: dropped
    ASSERT_EQ(missing.size(), 2);
    EXPECT_TRUE(missing[0].endsWith(QStringLiteral(
        ", calculation 105: no Emissions row for the modifier key \"-70-\", left out in 1 of 1 "
        "circumstance (0 with a quantity given for it)")))
        << missing[0].toStdString();
    EXPECT_TRUE(missing[1].endsWith(QStringLiteral(
        ", calculation 107: no Other impacts row for the modifier key \"-70-\" and impact "
        "category 5, counted as 0 in 1 of 1 circumstance (0 with a quantity given for it)")))
        << missing[1].toStdString();
    const auto no_sequestration = calc(evaluate(65), "106");
    ASSERT_TRUE(no_sequestration);
    EXPECT_EQ(no_sequestration->value, 3);
    EXPECT_EQ(no_sequestration->quality, 0);
    EXPECT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.join(u'\n').endsWith(QStringLiteral(
        ", calculation 106: no Sequestration row for the modifier key \"-70-\", counted as 0 in "
        "1 of 1 circumstance (0 with a quantity given for it)")))
        << missing.join(u'\n').toStdString();
    const auto no_impacts = calc(evaluate(68), "107");
    ASSERT_TRUE(no_impacts);
    EXPECT_EQ(no_impacts->value, 1);
    const auto score = calc(evaluate(65), "108");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->value, -2);
    EXPECT_EQ(score->value_id, 9);
    EXPECT_EQ(score->impact_category, 3);
}

TEST_F(PolicyEvaluationTest, AmountValueIdsQualitiesAndReferences) {
    const PolicyCalcRows rows = evaluate(66, [] {
        PolicyDataValues values{};
        values[4] = 1.5;
        return values;
    }());
    struct Case {
        const char* calc_id;
        double value;
        int value_id;
        double quality;
        const char* references;
    };
    const Case cases[] = {
        {"109", 2, 0, 0, ""},             // "Amount2" (economics): no factor, no quality
        {"111", 10, 2, 4, "4, 7, 4, 7"},  // the row's references twice
        {"112", 28, 8, 2, ""},            // Cseq + Potential Max: 8
        {"113", 12, 3, 4, "4, 7, 4, 7"},  // CO2 + CH4: 3
        {"115", 3, 0, 0, ""},             // "~4~*2" with 1.5
        {"117", 6, 2, 1, ""},             // Mod Class 7: its own key
        {"118", 5, 2, 4, "4, 7"},         // the next calculation: the row's key
        {"119", 0, 9, 0, ""},             // no impact category: no row, 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.calc_id);
        const auto row = calc(rows, c.calc_id);
        ASSERT_TRUE(row);
        EXPECT_DOUBLE_EQ(row->value, c.value);
        EXPECT_EQ(row->value_id, c.value_id);
        EXPECT_DOUBLE_EQ(row->quality, c.quality);
        EXPECT_EQ(row->references, QString::fromLatin1(c.references));
    }
    EXPECT_EQ(calc(rows, "117")->modifiers, QStringLiteral("-7-"));
    EXPECT_EQ(calc(rows, "118")->modifiers, QStringLiteral("-70-"));
    EXPECT_FALSE(calc(rows, "119")->impact_category);
    EXPECT_EQ(missing.size(), 1);
    EXPECT_TRUE(missing.join(u'\n').endsWith(QStringLiteral(
        ", calculation 119: no Other impacts row for the modifier key \"-70-\" and no impact "
        "category, counted as 0 in 1 of 1 circumstance (0 with a quantity given for it)")))
        << missing.join(u'\n').toStdString();
    EXPECT_FALSE(calc(rows, "120"));  // suspended
    // The farm calculation gives an emissions calculation no "Amount" and no "MJ" (its figure
    // would be another or none): both runs leave such a calculation out and name it.
    EXPECT_FALSE(calc(rows, "110"));
    EXPECT_FALSE(calc(rows, "114"));
    EXPECT_EQ(problems.size(), 2);
    EXPECT_TRUE(problems.join(u'\n').contains(
        QStringLiteral("calculation 114: the equation \"MJ+Score\" is counted differently by "
                       "the farm and the policy calculation: the farm calculation gives an "
                       "emissions calculation only CO2, CH4, N2O, tCe from its factor row, not "
                       "\"MJ\"")))
        << problems.join(u'\n').toStdString();
    const auto squared = calc(evaluate(67), "116");
    ASSERT_TRUE(squared);
    EXPECT_EQ(squared->value, 9);  // (-3)^2, the negative factor in brackets
}

}  // namespace
}  // namespace kestran::test
