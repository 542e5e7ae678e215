#include "trial_recalculation.h"

#include <gtest/gtest.h>

#include "assessment_run.h"
#include "database.h"
#include "factor_lookup.h"
#include "grid_titles.h"
#include "passed_over_characters.h"
#include "qt_print.h"
#include "results_test_run.h"

namespace kestran {
namespace {

// The values the trial writes for calculation 18 of the diesel component, added for the test
// with the given equation (a figure of no total, as a quantity alone is in every run); nothing
// when it wrote no row.
std::optional<QString> trial_value_of_18(const QString& equation, double quantity) {
    test::ResultsRun t;
    t.add_diesel_calculation(equation, quantity);
    set_up_with_headers(t.ctx.calc.MitiCalcsGrid, 12, titles::MitiCalcsGrid);
    miti_calc5_new(t.run, 4, TrialKeys{});
    for (int r = 1; r < t.ctx.calc.MitiCalcsGrid.Rows(); ++r)
        if (t.ctx.calc.MitiCalcsGrid.TextMatrix(r, CalcCol::CalcId) == QLatin1String("18"))
            return t.ctx.calc.MitiCalcsGrid.TextMatrix(r, CalcCol::Value);
    return std::nullopt;
}

// An equation that comes to the no-value marker -99 once its quantities are in is dropped as
// a missing factor is, however the number was written into it; any other number is a value.
TEST(TrialRecalculation, AnEquationThatIsTheNoValueMarkerIsDropped) {
    struct Case {
        const char* equation;
        double quantity;
        std::optional<QString> value;
    } cases[] = {
        {"~7~", -99, std::nullopt},        {" ~7~ ", -99, std::nullopt},
        {"-~7~", 99, std::nullopt},        {"~7~", -98, QStringLiteral("-98")},
        {"~7~", 99, QStringLiteral("99")}, {"~7~*1", -99, QStringLiteral("-99")},
        {"-99", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.equation) + " with " + std::to_string(c.quantity));
        EXPECT_EQ(trial_value_of_18(QString::fromLatin1(c.equation), c.quantity), c.value);
    }
}

// A trial of the mitigation search leaves out a calculation holding a character the evaluator
// passes over and names it, for each character of the table: "~7~*2" and the character (the
// sixth), which would read 2 litres a litre.
TEST(TrialRecalculation, ACalculationHoldingACharacterTheEvaluatorPassesOverIsNamed) {
    for (const test::PassedOverCharacter& c : test::passed_over_characters()) {
        SCOPED_TRACE(c.named.toStdString());
        test::ResultsRun t;
        t.add_diesel_calculation(QStringLiteral("~7~*2") + c.text, 1000);
        set_up_with_headers(t.ctx.calc.MitiCalcsGrid, 12, titles::MitiCalcsGrid);
        miti_calc5_new(t.run, 4, TrialKeys{});
        for (int r = 1; r < t.ctx.calc.MitiCalcsGrid.Rows(); ++r)
            EXPECT_NE(t.ctx.calc.MitiCalcsGrid.TextMatrix(r, CalcCol::CalcId), "18");
        EXPECT_TRUE(t.run.calculation_problems.contains(
            QStringLiteral("Diesel use, calculation 18: the equation \"~7~*2%1\" cannot be "
                           "evaluated: %2; left out")
                .arg(c.text, test::passed_over_words(c, 6))))
            << t.run.calculation_problems.join(u'\n').toStdString();
    }
}

}  // namespace
}  // namespace kestran
