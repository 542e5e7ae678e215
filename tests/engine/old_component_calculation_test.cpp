#include <gtest/gtest.h>

#include "assessment_run.h"
#include "component_calculation.h"
#include "do_calc_old.h"
#include "factor_lookup.h"
#include "get_data2.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "selection_builder.h"

namespace kestran {
namespace {

// Calc ID, Modifiers, Value ID, Value and Data quality of each FarmCalsGrid row.
std::vector<QStringList> calc_rows(const Grid& g) {
    std::vector<QStringList> rows;
    for (int r = 1; r < g.Rows(); ++r)
        rows.push_back({g.TextMatrix(r, CalcCol::CalcId), g.TextMatrix(r, CalcCol::Modifiers),
                        g.TextMatrix(r, CalcCol::ValueId), g.TextMatrix(r, CalcCol::Value),
                        g.TextMatrix(r, CalcCol::DataQuality)});
    return rows;
}

// A farm with one sub-component under the given ticked classes, calculated by the current
// routine or the older one.
struct Farm {
    Farm(long long parent, long long component, long long modifier,
         const std::vector<long long>& classes, const std::vector<long long>& ticked) {
        test::tick_sub_component(t.wizard, parent, component);
        test::add_modifier(t.wizard, modifier, classes, ticked);
        t.state.data_values[1] = 100;
        t.state.data_values[2] = 1000;
        t.state.data_values[5] = 20;
        id = QString::number(component);
    }
    std::vector<QStringList> current() {
        t.ctx.calc.FarmCalsGrid.setRows(1);
        do_calc(t.run, id);
        return calc_rows(t.ctx.calc.FarmCalsGrid);
    }
    std::vector<QStringList> older() {
        t.ctx.calc.FarmCalsGrid.setRows(1);
        do_calc_old(t.run, id);
        return calc_rows(t.ctx.calc.FarmCalsGrid);
    }
    test::ResultsRun t;
    QString id;
};

// With one factor row per table and every factor present, the two calculations give the same
// rows: the key the older lookup builds from [Class-Comp-Tab] is the one the current
// calculation builds per table.
TEST(OldComponentCalculation, AgreesWithTheCurrentOneWhereEveryFactorHasData) {
    Farm wheat(2, 8, 3, {30, 31}, {30});
    test::add_modifier(wheat.t.wizard, 6, {60, 61}, {60});
    const std::vector<QStringList> expected{{"10", "-30-60-", "4", "0.24", "2"},
                                            {"11", "-30-60-", "2", "5", "2"},
                                            {"12", "-30-", "7", "2", "2"},
                                            {"13", "-30-", "9", "-3", "2"},
                                            {"14", "-30-", "9", "1", "1"}};
    EXPECT_EQ(wheat.current(), expected);
    EXPECT_EQ(wheat.older(), expected);
}

// The older calculation drops only the calculation whose own factor has no data, and evaluates
// every calculation, energy and economics included, from its tokens.
TEST(OldComponentCalculation, DiffersWhereItsRulesDiffer) {
    Farm wheat(2, 8, 3, {30, 31}, {31});
    test::add_modifier(wheat.t.wizard, 6, {60, 61}, {61});
    EXPECT_EQ(wheat.current(), (std::vector<QStringList>{{"12", "-31-", "7", "3", "2"},
                                                         {"13", "-31-", "9", "-1", "2"}}));
    EXPECT_EQ(wheat.older(), (std::vector<QStringList>{{"10", "-31-61-", "4", "0.22", "1"},
                                                       {"12", "-31-", "7", "3", "2"},
                                                       {"13", "-31-", "9", "-1", "2"}}));

    Farm cows(1, 5, 1, {10, 11, 12}, {11});
    const std::vector<QStringList> current = cows.current();
    const std::vector<QStringList> older = cows.older();
    ASSERT_EQ(current.size(), 3u);
    ASSERT_EQ(older.size(), 3u);
    EXPECT_EQ(older[0], current[0]);  // 100 * 0.09 CH4
    EXPECT_EQ(older[1], current[1]);  // 100 * 0.001 N2O
    // Milk cooling reads no factor row: 0, with the quality of the row before it.
    EXPECT_EQ(current[2], (QStringList{"3", "-11-", "5", "0", "3"}));
    // Milk cooling from its tokens, with no factor: no value kind and no quality.
    EXPECT_EQ(older[2], (QStringList{"3", "-11-", "0", "50", "0"}));
}

// A calculation bound to a class looks its factors up under that class alone, whether or not
// the class is ticked; its tokens may hold text the evaluator cannot read, which drops it and
// names it.
TEST(OldComponentCalculation, AClassBoundCalculationTakesItsOwnClass) {
    Farm slurry(1, 6, 2, {20, 21}, {20});
    slurry.t.state.data_values[3] = 100;
    slurry.t.state.data_values[4] = 10;
    EXPECT_EQ(slurry.older(), (std::vector<QStringList>{{"4", "-20-", "3", "2", "2"},
                                                        {"5", "-21-", "4", "0.008", "3"}}));
    ASSERT_EQ(slurry.t.run.calculation_problems.size(), 1);
    EXPECT_TRUE(slurry.t.run.calculation_problems[0].contains(QStringLiteral("calculation 6")));
}

// The older lookup answers as the current one under the key of the ticked classes that
// [Class-Comp-Tab] lists for the component and table, and lists those classes.
TEST(GetData2, AnswersAsGetData3UnderTheKeyOfTheTickedListedClasses) {
    struct Case {
        std::vector<long long> ticked;
        QString key;
        QStringList listed;
    } cases[] = {
        {{11}, "-11-", {"11"}},
        {{12}, "", {}},  // 12 occurs in no factor table of the component
        {{}, "", {}},
        {{11, 10}, "-10-11-", {"10", "11"}},  // no row: no data
    };
    for (const Case& c : cases) {
        test::ResultsRun t;
        test::add_modifier(t.wizard, 1, {10, 11, 12}, c.ticked);
        for (const char* field : {"CO2", "CH4", "N2O", "3GCO2e"}) {
            SCOPED_TRACE(c.key.toStdString() + " " + field);
            ListModel classes;
            classes.AddItem(QStringLiteral("stale"));
            const FactorLookup older = get_data2(t.run, QStringLiteral("Emissions"), 5,
                                                 QString::fromLatin1(field), 0, 0, classes);
            const FactorLookup current = get_data3(t.run, QStringLiteral("Emissions"), 5,
                                                   QString::fromLatin1(field), 0, 0, c.key);
            EXPECT_EQ(older.value, current.value);
            EXPECT_EQ(older.quality, current.quality);
            // The older lookup names the empty text where the current one names nothing.
            EXPECT_EQ(older.modifiers, current.modifiers.value_or(QString()));
            QStringList listed;
            for (int i = 0; i < classes.ListCount(); ++i) listed << classes.List(i);
            EXPECT_EQ(listed, c.listed);
        }
    }
}

}  // namespace
}  // namespace kestran
