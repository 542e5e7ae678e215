/*
 * Parameterised tests of evaluate_component_calculations. Each case inserts rows for one component
 * into the Calculations table of a fresh run's core database and sets data item 1 to 2.5. It then
 * checks the CO2e total, whether the component was refused, and how many calculations were
 * recorded as problems. Every case runs with both '.' and ',' as the decimal separator, and the
 * results must be the same under each.
 */
#include "component_evaluation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "database.h"
#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

using test::ResultsRun;

// A gas given this value has no data; the "earlier gas" and "later gas" cases use it.
constexpr double kNoData = -99999;
constexpr long long kComponent = 30;  // a component of the test's own calculations

// One calculation of the test component: Mod Class, Type, Suspend, the equation and its Calc
// Type, the kind of figure its factor gives.
struct Calc {
    int mod_class;
    int type;
    int suspend;
    QString equation;
    int calc_type;
};

// A nullopt total means the component has no figure at all, which differs from a total of 0.
// refused defaults to false, so only the last three cases set it.
struct EvaluationCase {
    const char* name;
    std::vector<Calc> calcs;
    GasValues gases;
    QString modifier_key;
    std::optional<double> total;
    int problems;  // calculations recorded as not evaluable
    bool refused = false;
};

// Makes gtest print a case by its name in failure messages rather than as raw bytes.
void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.name; }

// Quantity 2.5 for data item 1; CH4 weighs 25, N2O 298.
class ComponentEvaluation : public testing::TestWithParam<EvaluationCase> {
  protected:
    // Ids start at 100 and rise by one per calculation, and each insert reopens the core database
    // by its path. Data item 1 is set once, after all the rows are in.
    void add_calcs(ResultsRun& r, const std::vector<Calc>& calcs) {
        int id = 100;
        for (const Calc& c : calcs)
            Database::open(r.core_db.path())
                .execute(
                    QStringLiteral("INSERT INTO [Calculations] VALUES (?, ?, ?, ?, ?, ?, "
                                   "'Test', 0, ?)"),
                    {id++, kComponent, c.mod_class, c.type, c.suspend, c.equation, c.calc_type});
        r.state.data_values[1] = 2.5;
    }
};

TEST_P(ComponentEvaluation, SumsTheEvaluatedEmissionCalculations) {
    const EvaluationCase& c = GetParam();
    // ResultsRun is given the separator, so the same equations are evaluated under both decimal
    // separators.
    for (const char sep : {'.', ','}) {
        ResultsRun r{QLatin1Char(sep)};
        add_calcs(r, c.calcs);
        const ComponentCo2e total =
            evaluate_component_calculations(r.run, kComponent, c.gases, c.modifier_key);
        // Presence is compared first, so a case that expects no figure fails here instead of
        // dereferencing an empty optional.
        ASSERT_EQ(total.co2e.has_value(), c.total.has_value()) << sep;
        if (total.co2e) {
            EXPECT_NEAR(*total.co2e, *c.total, 1e-9) << sep;
        }
        EXPECT_EQ(total.refused, c.refused) << sep;
        EXPECT_EQ(r.run.calculation_problems.size(), c.problems) << sep;
    }
}

// The equations read CO2 as 0.1, CH4 as 0.4, N2O as 0.01 and tCe as 2000. With data item 1 at 2.5,
// ~1~*CO2 gives 0.25, ~1~*CH4 weighted by 25 gives 25, ~1~*N2O weighted by 298 gives 7.45, and
// ~1~*tCe/1000 gives 5.
const GasValues kGases{0.1, 0.4, 0.01, 2000};

// Only Type 1 calculations count, so a lone Type 2 leaves no figure. A suspended calculation, or
// one whose mod class is missing from the modifier key, adds 0. kNoData for CO2 makes a CH4
// calculation 0, while kNoData for CH4 leaves a CO2 one at 0.25. Calc Type 0 adds 0 although its
// equation gives 5. "CO2*CH4" is recorded as a problem and does not stop the other calculation.
INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentEvaluation,
    testing::Values(
        EvaluationCase{"no calculation", {}, kGases, "", std::nullopt, 0},
        EvaluationCase{
            "no emission calculation", {{0, 2, 0, "~1~*Cseq", 7}}, kGases, "", std::nullopt, 0},
        EvaluationCase{"all suspended", {{0, 1, 1, "~1~*CO2", 2}}, kGases, "", 0, 0},
        EvaluationCase{
            "class missing from the key", {{21, 1, 0, "~1~*CO2", 2}}, kGases, "-20-", 0, 0},
        EvaluationCase{"class in the key", {{21, 1, 0, "~1~*CO2", 2}}, kGases, "-20-21-", 0.25, 0},
        EvaluationCase{"CH4 weighted", {{0, 1, 0, "~1~*CH4", 3}}, kGases, "", 25, 0},
        EvaluationCase{"N2O weighted", {{0, 1, 0, "~1~*N2O", 4}}, kGases, "", 2.5 * 0.01 * 298, 0},
        EvaluationCase{"tCe", {{0, 1, 0, "~1~*tCe/1000", 6}}, kGases, "", 5, 0},
        EvaluationCase{
            "negative value", {{0, 1, 0, "~1~*CO2^2", 2}}, {-2, 0.4, 0.01, 1}, "", 10, 0},
        EvaluationCase{"empty gases passed over",
                       {{0, 1, 0, "~1~*N2O", 4}},
                       {std::nullopt, std::nullopt, 1, 1},
                       "",
                       745,
                       0},
        EvaluationCase{"earlier gas without data",
                       {{0, 1, 0, "~1~*CH4", 3}},
                       {kNoData, 0.4, 0.01, 1},
                       "",
                       0,
                       0},
        EvaluationCase{"later gas without data",
                       {{0, 1, 0, "~1~*CO2", 2}},
                       {0.1, kNoData, 0.01, 1},
                       "",
                       0.25,
                       0},
        EvaluationCase{"no gas named", {{0, 1, 0, "~1~*2", 0}}, kGases, "", 0, 0},
        EvaluationCase{"two calculations",
                       {{0, 1, 0, "~1~*CO2", 2}, {0, 1, 0, "~1~*CH4", 3}},
                       kGases,
                       "",
                       25.25,
                       0},
        EvaluationCase{"second gas left undefined",
                       {{0, 1, 0, "CO2*CH4", 3}, {0, 1, 0, "~1~*CO2", 2}},
                       kGases,
                       "",
                       0.25,
                       1},
        // A calculation every run refuses is named and counts nothing; with no other the
        // component has no figure. Read as written, (2.5 x 0.4 x e - 3) x 25 would be -7.04 t
        // CO2e, and CH4² read as CH4 2.5 x 0.4 x 25 = 25.
        EvaluationCase{"refused beside a counted one",
                       {{0, 1, 0, "~1~*CH4E-3", 3}, {0, 1, 0, "~1~*CO2", 2}},
                       kGases,
                       "",
                       0.25,
                       1},
        EvaluationCase{
            "only refused", {{0, 1, 0, "~1~*CH4²", 3}}, kGases, "", std::nullopt, 1, true},
        EvaluationCase{
            "unclosed data reference", {{0, 1, 0, "~1*CO2", 2}}, kGases, "", std::nullopt, 1, true},
        EvaluationCase{"data item out of range",
                       {{0, 1, 0, "~601~*CO2", 2}},
                       kGases,
                       "",
                       std::nullopt,
                       1,
                       true}));

}  // namespace
}  // namespace kestran
