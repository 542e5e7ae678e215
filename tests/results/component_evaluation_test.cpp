#include "component_evaluation.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <optional>

#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

using test::ResultsRun;

constexpr double kNoData = -99999;
constexpr long long kComponent = 30;  // a component of the test's own calculations

// One calculation of the test component: Mod Class, Type, Suspend and the equation.
struct Calc {
    int mod_class;
    int type;
    int suspend;
    QString equation;
};

struct EvaluationCase {
    const char* name;
    std::vector<Calc> calcs;
    GasValues gases;
    QString modifier_key;
    std::optional<double> total;
    int problems;  // calculations recorded as not evaluable
};

void PrintTo(const EvaluationCase& c, std::ostream* os) { *os << c.name; }

// Quantity 2.5 for data item 12; CH4 weighs 25, N2O 298.
class ComponentEvaluation : public testing::TestWithParam<EvaluationCase> {
  protected:
    void add_calcs(ResultsRun& r, const std::vector<Calc>& calcs) {
        int id = 100;
        for (const Calc& c : calcs)
            r.core_db.exec(QStringLiteral("INSERT INTO [Calculations] VALUES (%1, %2, %3, %4, %5, "
                                          "'%6', 'Test', 0, 6)")
                               .arg(id++)
                               .arg(kComponent)
                               .arg(c.mod_class)
                               .arg(c.type)
                               .arg(c.suspend)
                               .arg(c.equation));
        r.state.data_values[12] = 2.5;
    }
};

TEST_P(ComponentEvaluation, SumsTheEvaluatedEmissionCalculations) {
    const EvaluationCase& c = GetParam();
    for (const char sep : {'.', ','}) {
        ResultsRun r{QLatin1Char(sep)};
        add_calcs(r, c.calcs);
        const std::optional<double> total =
            evaluate_component_calculations(r.run, kComponent, c.gases, c.modifier_key);
        ASSERT_EQ(total.has_value(), c.total.has_value()) << sep;
        if (total) {
            EXPECT_NEAR(*total, *c.total, 1e-9) << sep;
        }
        EXPECT_EQ(r.run.calculation_problems.size(), c.problems) << sep;
    }
}

const GasValues kGases{0.1, 0.4, 0.01, 2000};

INSTANTIATE_TEST_SUITE_P(
    Cases, ComponentEvaluation,
    testing::Values(
        EvaluationCase{"no calculation", {}, kGases, "", std::nullopt, 0},
        EvaluationCase{
            "no emission calculation", {{0, 2, 0, "~12~*CO2"}}, kGases, "", std::nullopt, 0},
        EvaluationCase{"all suspended", {{0, 1, 1, "~12~*CO2"}}, kGases, "", 0, 0},
        EvaluationCase{
            "class missing from the key", {{21, 1, 0, "~12~*CO2"}}, kGases, "-20-", 0, 0},
        EvaluationCase{"class in the key", {{21, 1, 0, "~12~*CO2"}}, kGases, "-20-21-", 0.25, 0},
        EvaluationCase{"CH4 weighted", {{0, 1, 0, "~12~*CH4"}}, kGases, "", 25, 0},
        EvaluationCase{"N2O weighted", {{0, 1, 0, "~12~*N2O"}}, kGases, "", 2.5 * 0.01 * 298, 0},
        EvaluationCase{"tCe", {{0, 1, 0, "~12~*tCe/1000"}}, kGases, "", 5, 0},
        EvaluationCase{"negative value", {{0, 1, 0, "~12~*CO2^2"}}, {-2, 0.4, 0.01, 1}, "", 10, 0},
        EvaluationCase{"empty gases passed over",
                       {{0, 1, 0, "~12~*N2O"}},
                       {std::nullopt, std::nullopt, 1, 1},
                       "",
                       745,
                       0},
        EvaluationCase{
            "earlier gas without data", {{0, 1, 0, "~12~*CH4"}}, {kNoData, 0.4, 0.01, 1}, "", 0, 0},
        EvaluationCase{"later gas without data",
                       {{0, 1, 0, "~12~*CO2"}},
                       {0.1, kNoData, 0.01, 1},
                       "",
                       0.25,
                       0},
        EvaluationCase{"no gas named", {{0, 1, 0, "~12~*2"}}, kGases, "", 0, 0},
        EvaluationCase{"two calculations",
                       {{0, 1, 0, "~12~*CO2"}, {0, 1, 0, "~12~*CH4"}},
                       kGases,
                       "",
                       25.25,
                       0},
        EvaluationCase{"second gas left undefined",
                       {{0, 1, 0, "CO2*CH4"}, {0, 1, 0, "~12~*CO2"}},
                       kGases,
                       "",
                       0.25,
                       1},
        EvaluationCase{"unclosed data reference", {{0, 1, 0, "~12*CO2"}}, kGases, "", 0, 1},
        EvaluationCase{"data item out of range", {{0, 1, 0, "~601~*CO2"}}, kGases, "", 0, 1}));

}  // namespace
}  // namespace kestran
