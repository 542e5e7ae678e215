#include "test_evaluator.h"

#include <gtest/gtest.h>

#include "calcs_fixture.h"

namespace kestran {
namespace {

CalculationToken item() { return {QStringLiteral("x"), 1, 1}; }
CalculationToken op(long long code) { return {QString(), code, 2}; }
CalculationToken source(long long code) { return {QString(), code, 3}; }
CalculationToken value(const char* text) { return {QString::fromUtf8(text), 0, 4}; }

// CO2 2.5, CH4 0.1, N2O 0.3; no energy row.
std::optional<double> factors(const QString& table, const QString& field) {
    if (table == QLatin1String("Emissions") && field == QLatin1String("CO2")) return 2.5;
    if (table == QLatin1String("Emissions") && field == QLatin1String("CH4")) return 0.1;
    if (table == QLatin1String("Emissions") && field == QLatin1String("N2O")) return 0.3;
    return std::nullopt;
}

TEST(TestEvaluateCalculation, WorksFromLeftToRightWithoutPrecedence) {
    struct Case {
        std::vector<CalculationToken> tokens;
        std::optional<QString> shown;
    };
    const std::vector<Case> cases{
        {{item(), op(1), source(1)}, QStringLiteral("2.5")},
        {{item(), op(1), source(1), op(2), source(2)}, QStringLiteral("2.6")},
        {{op(5), item(), op(2), item(), op(6), op(1), source(3)}, QStringLiteral("0.3")},
        {{}, std::nullopt},
        {{value("7")}, QStringLiteral("0")},
        {{value("7"), value("8")}, QString()},
        // A division by 0 gives no figure; a missing factor counts 0.
        {{item(), op(4), source(6)}, QString()},
        {{item(), op(2), source(6)}, QStringLiteral("1")},
        // Sources beyond 6 are not read: the data item's 1 stays the operand.
        {{item(), op(1), source(9)}, QStringLiteral("1")},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(test_evaluate_calculation(cases[i].tokens, factors, QLatin1Char('.')),
                  cases[i].shown)
            << "case " << i;
    EXPECT_EQ(test_evaluate_calculation({item(), op(1), source(1)}, factors, QLatin1Char(',')),
              QStringLiteral("2,5"));
}

TEST(TestEvaluateCalculation, TheEditorShowsTheFigureOfTheSelectedCalculation) {
    test::CalcsFixture f(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (18, 8, 0, 1, 0, '', 'Untokened', 0, 2);"));
    f.search(QStringLiteral("2nd"));
    f.click_key(QStringLiteral("6-S8"));
    f.click_calculation(QStringLiteral("Fertiliser manufacture"));  // ~5~*CO2, CO2 0.25
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.test_evaluate_calculation();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt, "0.25");

    f.click_calculation(QStringLiteral("Untokened"));
    f.form.test_evaluate_calculation();
    EXPECT_EQ(f.dialogs.asked().size(), 1u);
}

}  // namespace
}  // namespace kestran
