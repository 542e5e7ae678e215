#include "component_calculation.h"

#include <gtest/gtest.h>

#include "database.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "no_data.h"
#include "passed_over_characters.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "run_core_data.h"
#include "selection_builder.h"

namespace kestran {
namespace {

struct CalcRow {
    QString calc_id, modifiers, value_id, value, quality;
    bool operator==(const CalcRow&) const = default;
};

void PrintTo(const CalcRow& r, std::ostream* os) {
    *os << "{" << r.calc_id.toStdString() << " " << r.modifiers.toStdString() << " "
        << r.value_id.toStdString() << " " << r.value.toStdString() << " "
        << r.quality.toStdString() << "}";
}

std::vector<CalcRow> calc_rows(const Grid& g) {
    std::vector<CalcRow> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back({g.TextMatrix(r, CalcCol::CalcId), g.TextMatrix(r, CalcCol::Modifiers),
                        g.TextMatrix(r, CalcCol::ValueId), g.TextMatrix(r, CalcCol::Value),
                        g.TextMatrix(r, CalcCol::DataQuality)});
    return rows;
}

class ComponentCalculation : public testing::Test {
  protected:
    std::vector<CalcRow> calculate(long long parent, long long component) {
        test::tick_sub_component(t.wizard, parent, component);
        t.ctx.trial.current_parent_text = QStringLiteral("parent");
        t.ctx.trial.current_parent_id = static_cast<int>(parent);
        do_calc(t.run, QString::number(component));
        return calc_rows(t.ctx.calc.FarmCalsGrid);
    }
    test::ResultsRun t;
};

// Grazing practices may hold several classes: each ticked one is calculated in a pass of its
// own, with its own factor row, until the modifier has none left.
TEST_F(ComponentCalculation, MultiChoiceClassesAreCalculatedPassByPass) {
    t.state.data_values[8] = 10;   // hectares of grassland
    t.state.data_values[45] = 40;  // % of the year grazing
    test::add_modifier(t.wizard, 4, {40, 41, 42}, {40, 41});
    const std::vector<CalcRow> expected{
        {"7", "-40-", "4", "0.024", "2"},  // 10*(100-40)/100*0.004
        {"7", "-41-", "4", "0.018",
         "3"},  // 10*60/100*0.003; the third pass finds no row without a class
        {"8", "-40-", "7", "5", "2"},  // 10*0.5; under -41- "PM bio" has no data, which drops every
                                       // sequestration calculation of that pass
        {"8", "", "7", "3", "1"},  // the pass that hands out no new class reads the row without one
        {"9", "-40-", "8", "40", "2"},  // 20/0.5
        {"9", "", "8", "50", "1"},      // 15/0.3
    };
    EXPECT_EQ(calculate(1, 7), expected);
    // The third pass takes no class of its own: the row it misses leaves out nothing chosen.
    EXPECT_TRUE(t.run.calculation_problems.isEmpty())
        << t.run.calculation_problems.join('\n').toStdString();
}

struct MissingRowCase {
    const char* label;
    long long parent, component;
    std::vector<std::pair<long long, std::vector<long long>>> ticked;  // modifier, its classes
    std::vector<CalcRow> rows;
    QStringList problems;
};

// A key the factor table holds no row for (a farm saved before the core data keyed the component
// on a further modifier, say) leaves its calculation out, and the calculation is named with the
// key looked up; a class-bound calculation whose class is not chosen is not.
TEST(ComponentCalculationMissingRow, ACalculationWithoutAFactorRowIsLeftOutAndNamed) {
    const MissingRowCase cases[] = {
        {"store without a cover chosen",
         1,
         6,
         {{2, {}}},
         {},
         // The running cost puts in "Amount" as nothing, which leaves its "*" without a value:
         // the farm run names it as the policy run does.
         {"Slurry store, calculation 4: no Emissions row for no modifier classes, left out",
          "Slurry store, calculation 6: the equation \"~4~*Amount\" cannot be evaluated: an "
          "operator lacks a value on one side, or a value is no number; left out"}},
        {"wheat without a soil type",
         2,
         8,
         {{3, {30}}, {6, {}}},
         // 20 ha x 0.1 Cseq = 2; scores -3 and +1 under -30-
         {{"12", "-30-", "7", "2", "2"},
          {"13", "-30-", "9", "-3", "2"},
          {"14", "-30-", "9", "1", "1"}},
         {"Winter wheat, calculation 10: no Emissions row for the modifier key \"-30-\", left out",
          "Winter wheat, calculation 11: no Emissions row for the modifier key \"-30-\", left out",
          "Winter wheat, calculation 90: no Other impacts row for the modifier key \"-30-\" and "
          "impact category 3, left out"}},
        {"score of a category without a row",
         2,
         8,
         {{3, {30}}, {6, {60}}},
         {{"10", "-30-60-", "4", "0.24", "2"},
          {"11", "-30-60-", "2", "5", "2"},
          {"12", "-30-", "7", "2", "2"},
          {"13", "-30-", "9", "-3", "2"},
          {"14", "-30-", "9", "1", "1"}},
         {"Winter wheat, calculation 90: no Other impacts row for the modifier key \"-30-\" and "
          "impact category 3, left out"}},
    };
    for (const MissingRowCase& c : cases) {
        test::ResultsRun t;
        t.core_db.exec(QStringLiteral(
            "INSERT INTO [Calculations] VALUES (90, 8, 0, 4, 0, 'Score', 'Soil quality', 3, 9)"));
        t.state.data_values[3] = 100;
        t.state.data_values[5] = 20;
        for (const auto& [modifier, classes] : c.ticked) {
            std::vector<long long> all = modifier == 2   ? std::vector<long long>{20, 21}
                                         : modifier == 3 ? std::vector<long long>{30, 31}
                                                         : std::vector<long long>{60, 61};
            test::add_modifier(t.wizard, modifier, all, classes);
        }
        test::tick_sub_component(t.wizard, c.parent, c.component);
        do_calc(t.run, QString::number(c.component));
        EXPECT_EQ(calc_rows(t.ctx.calc.FarmCalsGrid), c.rows) << c.label;
        EXPECT_EQ(t.run.calculation_problems, c.problems) << c.label;
    }
}

// The farm run leaves out a calculation holding a character the evaluator passes over and names
// it, for each character of the table: the diesel's "~7~*2" and the character (the sixth), which
// would read 2 litres a litre, gives no row.
TEST(ComponentCalculationCharacters, ACalculationHoldingACharacterTheEvaluatorPassesOverIsNamed) {
    for (const test::PassedOverCharacter& c : test::passed_over_characters()) {
        SCOPED_TRACE(c.named.toStdString());
        test::ResultsRun t;
        t.add_diesel_calculation(QStringLiteral("~7~*2") + c.text, 1000);
        test::tick_sub_component(t.wizard, 3, 4);
        do_calc(t.run, QStringLiteral("4"));
        for (const CalcRow& row : calc_rows(t.ctx.calc.FarmCalsGrid)) EXPECT_NE(row.calc_id, "18");
        EXPECT_TRUE(t.run.calculation_problems.contains(
            QStringLiteral("Diesel use, calculation 18: the equation \"~7~*2%1\" cannot be "
                           "evaluated: %2; left out")
                .arg(c.text, test::passed_over_words(c, 6))))
            << t.run.calculation_problems.join(u'\n').toStdString();
    }
}

TEST_F(ComponentCalculation, ClassBoundCalculationsNeedTheirClassInTheKey) {
    t.state.data_values[3] = 100;  // m3 of slurry
    t.state.data_values[4] = 50;   // m2 covered
    test::add_modifier(t.wizard, 2, {20, 21}, {20});
    EXPECT_EQ(calculate(1, 6), (std::vector<CalcRow>{{"4", "-20-", "3", "2", "2"}}));

    test::ResultsRun covered;
    covered.core_db.exec(
        QStringLiteral("UPDATE [Calculations] SET [Equation] = '~4~*0.5' WHERE [Calc ID] = 6"));
    covered.state.data_values[3] = 100;
    covered.state.data_values[4] = 50;
    test::add_modifier(covered.wizard, 2, {20, 21}, {21});
    test::tick_sub_component(covered.wizard, 1, 6);
    do_calc(covered.run, QStringLiteral("6"));
    // The running cost has no factor table: it reads the key of the calculation before it, is
    // written as 0 and shows the quality before it.
    EXPECT_EQ(calc_rows(covered.ctx.calc.FarmCalsGrid),
              (std::vector<CalcRow>{{"4", "-21-", "3", "1", "3"},
                                    {"5", "-21-", "4", "0.04", "3"},
                                    {"6", "-21-", "10", "0", "3"}}));
}

TEST_F(ComponentCalculation, FactorsWithoutDataDropTheirCalculationsAndScoresAreSigned) {
    t.state.data_values[5] = 20;  // hectares of wheat
    test::add_modifier(t.wizard, 3, {30, 31}, {31});
    test::add_modifier(t.wizard, 6, {60, 61}, {61});
    // Under -31-61- CO2 has no data: both emissions calculations go, also the one that only uses
    // N2O.
    EXPECT_EQ(
        calculate(2, 8),
        (std::vector<CalcRow>{{"12", "-31-", "7", "3", "2"},      // 20*0.15
                              {"13", "-31-", "9", "-1", "2"}}));  // "-" 1; category 2 has no data

    test::ResultsRun other;
    other.state.data_values[5] = 20;
    test::add_modifier(other.wizard, 3, {30, 31}, {30});
    test::add_modifier(other.wizard, 6, {60, 61}, {60});
    test::tick_sub_component(other.wizard, 2, 8);
    do_calc(other.run, QStringLiteral("8"));
    EXPECT_EQ(calc_rows(other.ctx.calc.FarmCalsGrid),
              (std::vector<CalcRow>{{"10", "-30-60-", "4", "0.24", "2"},
                                    {"11", "-30-60-", "2", "5", "2"},
                                    {"12", "-30-", "7", "2", "2"},
                                    {"13", "-30-", "9", "-3", "2"},
                                    {"14", "-30-", "9", "1", "1"}}));
}

// A factor row without a quality figure shows the quality of the calculation before it in the
// component; before any, none.
TEST_F(ComponentCalculation, AFactorRowWithoutQualityShowsTheQualityBeforeIt) {
    t.core_db.exec(
        QStringLiteral("UPDATE [Sequestration] SET [Quality] = NULL WHERE [Component ID] = 7 AND "
                       "[Modifiers] = '-40-'"));
    t.state.data_values[8] = 10;
    t.state.data_values[45] = 40;
    test::add_modifier(t.wizard, 4, {40, 41, 42}, {40});
    const std::vector<CalcRow> expected{
        {"7", "-40-", "4", "0.024", "2"},  // its emission row's 2
        {"8", "-40-", "7", "5", "2"},      // no figure: the 2 of calculation 7
        {"8", "", "7", "3", "1"},          // the row without a class gives 1
        {"9", "-40-", "8", "40", "1"},     // no figure: the 1 of the pass before
        {"9", "", "8", "50", "1"},
    };
    EXPECT_EQ(calculate(1, 7), expected);

    test::ResultsRun first;
    first.state.data_values[8] = 10;
    test::add_modifier(first.wizard, 4, {40, 41, 42}, {42});
    test::tick_sub_component(first.wizard, 1, 7);
    do_calc(first.run, QStringLiteral("7"));
    const std::vector<CalcRow> rows = calc_rows(first.ctx.calc.FarmCalsGrid);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (CalcRow{"7", "-42-", "4", "0.05", ""}));  // 10*100/100*0.005
}

TEST_F(ComponentCalculation, AnEquationTheEvaluatorRefusesIsDroppedAndNamed) {
    t.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (90, 5, 0, 1, 0, '~1~*MJ', 'Energy by mistake', 0, 6),"
        " (91, 5, 0, 1, 0, '~1~*CH4/0', 'Divided by zero', 0, 3),"
        " (92, 5, 0, 1, 0, '~601~*CH4', 'Unknown item', 0, 3),"
        " (93, 5, 0, 1, 0, '~1*CH4', 'Unclosed', 0, 3)"));
    t.state.data_values[1] = 100;
    const std::vector<CalcRow> rows = calculate(1, 5);
    std::vector<QString> ids;
    for (const CalcRow& r : rows) ids.push_back(r.calc_id);
    EXPECT_EQ(ids, (std::vector<QString>{"1", "2", "3", "91"}));
    EXPECT_EQ(rows.back().value, "0");
    ASSERT_EQ(t.run.calculation_problems.size(), 4);
    EXPECT_TRUE(
        t.run.calculation_problems[0].startsWith(QStringLiteral("Dairy cows, calculation 90")));
}

TEST_F(ComponentCalculation, NegativeAndTinyQuantitiesGoIntoEquationsAsWritten) {
    t.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (95, 5, 0, 1, 0, '~1~^2*CH4', 'Square', 0, 3),"
        " (96, 5, 0, 1, 0, '~2~*1000000*CH4', 'Tiny', 0, 3)"));
    t.state.data_values[1] = -3;
    t.state.data_values[2] = 0.00001;
    const std::vector<CalcRow> rows = calculate(1, 5);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].value, "1.08");  // (-3)^2*0.12, not -3^2
    EXPECT_EQ(rows[4].value, "1.2");   // 0.00001*1000000*0.12
}

// A function's values are separated by commas in the stored equation, whichever decimal mark the
// numbers put in are written with: max(145.5, 2) x 0.12 = 17.46 and min(0.5, 145.5) x 0.12 =
// 0.06 with either mark, where a comma mark made "145,5,2" one unreadable number.
TEST(ComponentCalculationFunctions, AFunctionsValuesStayApartWithEitherDecimalMark) {
    for (const char* mark : {".", ","}) {
        SCOPED_TRACE(mark);
        test::ResultsRun t{QLatin1Char(mark[0])};
        t.core_db.exec(QStringLiteral(
            "INSERT INTO [Calculations] VALUES (97, 5, 0, 1, 0, 'max(~1~,2)*CH4', 'Larger', 0, 3),"
            " (98, 5, 0, 1, 0, 'min(~2~, ~1~)*CH4', 'Smaller', 0, 3)"));
        t.state.data_values[1] = 145.5;
        t.state.data_values[2] = 0.5;
        test::tick_sub_component(t.wizard, 1, 5);
        do_calc(t.run, QStringLiteral("5"));
        const std::vector<CalcRow> rows = calc_rows(t.ctx.calc.FarmCalsGrid);
        ASSERT_EQ(rows.size(), 5u) << t.run.calculation_problems.join('\n').toStdString();
        EXPECT_EQ(rows[3].value,
                  QStringLiteral("17") + QLatin1Char(mark[0]) + QStringLiteral("46"));
        EXPECT_EQ(rows[4].value, QStringLiteral("0") + QLatin1Char(mark[0]) + QStringLiteral("06"));
        EXPECT_TRUE(t.run.calculation_problems.isEmpty())
            << t.run.calculation_problems.join('\n').toStdString();
    }
}

struct GasCase {
    const char* label;
    const char* co2;
    const char* ch4;
    const char* n2o;
    const char* co2e;
    double expected;
};

class GasSum : public testing::TestWithParam<GasCase> {};

TEST_P(GasSum, WeighsTheGasesOrFallsBackToTheStoredCO2e) {
    const GasCase& c = GetParam();
    test::ResultsRun run;
    run.core_db.exec(QStringLiteral("INSERT INTO [Emissions] VALUES (5, 9, '-77-', %1, %2, %3, %4, "
                                    "NULL, 1, '1', NULL, '4', NULL)")
                         .arg(QString::fromLatin1(c.co2), QString::fromLatin1(c.ch4),
                              QString::fromLatin1(c.n2o), QString::fromLatin1(c.co2e)));
    RunCoreData core(run.core_db.path());
    run.run.core = &core;
    EXPECT_DOUBLE_EQ(get_data3(run.run, QStringLiteral("Emissions"), 5, QStringLiteral("3GCO2e"), 0,
                               0, QStringLiteral("-77-"))
                         .value,
                     c.expected)
        << c.label;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GasSum,
    testing::Values(GasCase{"weighted", "1", "0.1", "0.01", "NULL", 6.48},
                    GasCase{"stored CO2e", "0", "0", "0", "3.2", 3.2},
                    GasCase{"nothing", "0", "0", "0", "NULL", 0},
                    GasCase{"all empty", "NULL", "NULL", "NULL", "NULL", 0},
                    GasCase{"CO2 without data", "-99999", "0.1", "0", "NULL", -99999},
                    GasCase{"CH4 without data", "1", "-99999", "0", "NULL", -99999},
                    GasCase{"N2O without data", "1", "0", "-99999", "NULL", -99999}));

TEST(FactorLookup, AClassBoundCalculationUsesItsOwnKeyWithoutChangingTheTrialKey) {
    test::ResultsRun run;
    const TrialKeys keys{QStringLiteral("-20-"), {}, {}};
    NotedFactors noted;
    QString equation = QStringLiteral("2*N2O+N2O");
    EXPECT_EQ(determine_data(run.run, equation, QStringLiteral("N2O"), 6, 21, 0, keys, noted),
              "2*0.0008+0.0008");
    EXPECT_EQ(keys.emissions, "-20-");
    EXPECT_EQ(noted.current_value_id, 4);
    EXPECT_EQ(noted.DQList.ListCount(), 2);

    const TrialKeys unknown{QStringLiteral("-99-"), {}, {}};
    QString missing = QStringLiteral("CO2*2");
    EXPECT_EQ(determine_data(run.run, missing, QStringLiteral("CO2"), 6, 0, 0, unknown, noted),
              "-99");
}

// A lookup answers with the row's value, modifiers, quality and references and the kind of
// value its field gives; a missing row rates the value 0 and names no modifiers.
TEST(FactorLookup, AnswersWithTheRowsFiguresAndTheKindOfValue) {
    test::ResultsRun run;
    run.core_db.exec(
        QStringLiteral("UPDATE [Emissions] SET [Refs] = '3-7' WHERE [Component ID] = "
                       "5 AND [Modifiers] = '-11-'"));
    RunCoreData core(run.core_db.path());
    run.run.core = &core;
    const FactorLookup found = get_data3(run.run, QStringLiteral("Emissions"), 5,
                                         QStringLiteral("N2O"), 0, 0, QStringLiteral("-11-"));
    EXPECT_DOUBLE_EQ(found.value, 0.001);
    EXPECT_EQ(found.modifiers, QStringLiteral("-11-"));
    EXPECT_EQ(found.quality, 3.0);
    EXPECT_EQ(found.value_id, 4);
    EXPECT_EQ(found.refs, "3-7");

    const FactorLookup sequestration =
        get_data3(run.run, QStringLiteral("Sequestration"), 5, QStringLiteral("Annual t CO2 eq"), 0,
                  0, QStringLiteral("-404-"));
    EXPECT_EQ(sequestration.value, 0);
    EXPECT_FALSE(sequestration.modifiers);
    EXPECT_EQ(sequestration.quality, 0.0);
    EXPECT_EQ(sequestration.value_id, 7);

    const FactorLookup no_emissions =
        get_data3(run.run, QStringLiteral("Emissions"), 5, QStringLiteral("CO2"), 0, 0,
                  QStringLiteral("-404-"));
    EXPECT_EQ(no_emissions.value, kNoData);
}

}  // namespace
}  // namespace kestran
