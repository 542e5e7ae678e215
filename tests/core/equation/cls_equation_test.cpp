/*
 * Runs clsEquation over a table of equation texts and checks each result: a value to within 4
 * ulps, a value in a half-open range, or a thrown EquationError with its number, description and
 * source. Each table row is solved the same way: build with the row's decimal separator, set
 * degrees mode, set the text, Solve, read Solution. The state tests show when Solution evaluates
 * again on its own. That happens after a new text, a change of mode or any variable write, remove
 * or clear; otherwise Solution returns the stored result. Further tests cover variable names, the
 * shared random sequence and text localised to a comma separator.
 */
#include "equation/cls_equation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "locale_decimal.h"

namespace kestran {
namespace {

using namespace equation_errors;

// What solving a text must give: a value (within 4 ulps), a value in [low, high), or an error
// thrown to the caller. The quiet failures are values: they end the solve with 0.
struct Outcome {
    // Kind chooses which fields the check reads: Value reads value; Within reads value as the
    // inclusive low bound and high as the exclusive bound; Raises reads error and description.
    enum Kind { Value, Within, Raises } kind = Value;
    double value = 0;
    double high = 0;
    int error = 0;
    std::string description;
};

// The helpers fill the aggregate in field order (kind, value, high, error, description), so
// within() stores its low bound in value.
Outcome value(double v) { return {Outcome::Value, v, 0, 0, {}}; }
Outcome within(double low, double high) { return {Outcome::Within, low, high, 0, {}}; }
Outcome raises(int error, std::string description) {
    return {Outcome::Raises, 0, 0, error, std::move(description)};
}

// These strings are compared whole with error.description(); undefined-variable rows spell theirs
// out with the lower-cased name.
const char* const kInvalidEquationText = "Invalid Equation";
const char* const kInvalidArgumentText = "Invalid procedure call or argument";

// separator reaches the constructor as a QLatin1Char and degrees reaches Degrees() before the text
// is set.
struct Case {
    std::string equation;  // exactly as it reaches the evaluator
    Outcome outcome;
    char separator = '.';
    bool degrees = false;
};

// googletest finds this overload by argument-dependent lookup and uses it to name each
// parameterised case in its output, so 400-digit rows stay short there.
void PrintTo(const Case& c, std::ostream* os) {
    // Long equations are cut for the test's name, in place: gcc 12 warns wrongly about the
    // temporary strings that joining a substring makes.
    std::string shown = c.equation;
    if (shown.size() > 60) {
        shown.resize(60);
        shown += "...";
    }
    *os << '"' << shown << "\" separator '" << c.separator << "'" << (c.degrees ? " degrees" : "");
}

// Keeps degrees false; only the separator differs from a plain row.
Case comma(std::string equation, Outcome outcome) {
    return {std::move(equation), std::move(outcome), ','};
}
// Keeps '.' as the separator, so a row tests either the comma or degrees mode, never both.
Case degrees(std::string equation, Outcome outcome) {
    return {std::move(equation), std::move(outcome), '.', true};
}

// repeated("+2()", 3) gives "+2()+2()+2()"; a count of 0 or below gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// nested(2) gives "((1))"; the table uses depths 4680 and 4681 to find where the bracket levels
// run out.
std::string nested(int depth) { return repeated("(", depth) + "1" + repeated(")", depth); }

std::vector<Case> cases() {
    // Expected values are what the evaluator yields, not ordinary arithmetic. With no exponent
    // notation, "1e-05" reads 1 x e - 05 = 2.718281828 - 5 = -2.281718172. "2 3" reads 23 because
    // spaces are passed over. Only the first and last values of a function's list count, so
    // max(145,2,3)*0.117 = max(145,3)*0.117 = 16.965.
    return {
        // Order of evaluation.
        {"2+3*4", value(14)},
        {"2-3-4", value(-5)},
        {"2^3^2", value(64)},
        {"-2^2", value(-4)},
        {"2*-3", value(-6)},
        {"(2+3)*4", value(20)},
        {"7 mod 3", value(1)},
        {"-7 mod 3", value(-1)},
        {"7 MOD 3", value(1)},
        {"1+7%4*2", value(8)},  // % binds below * and above +: 1 + (7 % (4 * 2))
        // No exponent notation, and what the tokenizer passes over or joins.
        {"1e-05", value(-2.281718172)},
        {"2 3", value(23)},
        {"ABS(-2)", value(2)},
        {"abs (-2)", value(2)},
        {"2=3", value(23)},
        // Unary minus.
        {"2^-1", raises(kInvalidEquation, kInvalidEquationText)},
        {"2^(-1)", value(0.5)},
        {"--2", raises(kInvalidEquation, kInvalidEquationText)},
        {"2--3", value(5)},
        // Operators without an operand, and equations without tokens.
        {"+3", raises(kInvalidEquation, kInvalidEquationText)},
        {"3*", raises(kInvalidEquation, kInvalidEquationText)},
        {"", raises(kInvalidEquation, kInvalidEquationText)},
        {" ~ = ", raises(kInvalidEquation, kInvalidEquationText)},
        {")(", raises(kInvalidEquation, kInvalidEquationText)},
        // Brackets.
        {"(1", value(0)},
        {"1)", value(0)},
        {"1)+(2", value(1)},  // only the final level is compared with 0
        {"()", value(0)},
        {"2*()", value(0)},
        {"2(3)", value(6)},
        {"(2)(3)", value(2)},
        {"min((3)(5))", value(3)},
        {"max((3)(5))", value(5)},
        {"max(1,2,3)", value(3)},  // first and last value only
        // The values between take no part in what follows the brackets either.
        {"max(1,2,3)*2", value(6)},
        {"max(145,2,3)*0.117", value(16.965)},
        {"max(1,145,3)*0.117", value(0.351)},
        {"max((3)(5)(7))*2", value(14)},
        {"min(1,2,3)+1-1", value(1)},
        {"2*max(1,2,3)", value(6)},
        // Names, constants and implicit multiplication.
        {"x", raises(kUndefinedVariable, "Undefined Variable: x")},
        {"(X)", raises(kUndefinedVariable, "Undefined Variable: x")},
        {"pi2", raises(kUndefinedVariable, "Undefined Variable: pi2")},
        {"7mod3", raises(kUndefinedVariable, "Undefined Variable: mod3")},
        {"3x1", raises(kUndefinedVariable, "Undefined Variable: x1")},
        {"a.b", raises(kUndefinedVariable, "Undefined Variable: a.b")},
        {"pi", value(3.14159265358979)},
        {"e", value(2.718281828)},
        {"2pi", value(6.28318530717958)},
        {"2e", value(5.436563656)},
        {"rnd", within(0, 1)},
        // Functions that fail quietly or loudly.
        {"abs()", value(0)},
        {"foo()", value(0)},
        {"foo(2)", value(0)},
        {"pi(2)", value(0)},
        {"sqr(-1)", raises(kInvalidArgument, kInvalidArgumentText)},
        {"log(0)", raises(kInvalidArgument, kInvalidArgumentText)},
        {"log(-1)", raises(kInvalidArgument, kInvalidArgumentText)},
        {"arcsin(2)", raises(kInvalidArgument, kInvalidArgumentText)},
        {"(-8)^(1/3)", raises(kInvalidArgument, kInvalidArgumentText)},
        {"arcsin(1)", value(0)},
        {"arccos(-1)", value(0)},
        {"logn(2,1)", value(0)},
        {"cosec(0)", value(0)},
        {"exp(1000)", value(0)},
        {"sinh(800)", value(0)},
        // Arithmetic failures end with 0.
        {"1/0", value(0)},
        {"0/0", value(0)},
        {"0^(-1)", value(0)},
        {"10^308*10", value(0)},
        {"(-10^308)-10^308", value(0)},
        {std::string(400, '9'), value(0)},
        {"0." + std::string(400, '0') + "1", value(0)},
        {"(-8)^3", value(-512)},
        // Integer division and remainder round halves to even first.
        {"5.5\\2", value(3)},
        {"4.5\\1", value(4)},
        {"-7\\2", value(-3)},
        {"5\\0", value(0)},
        {"5%0", value(0)},
        {"0.4%0", value(0)},
        {"2147483647\\1", value(2147483647)},
        {"2147483647.5\\1", value(0)},
        {"-2147483648.5\\1", value(-2147483648.0)},
        {"(-2147483648)\\(-1)", value(0)},
        {"(-2147483648)%(-1)", value(0)},
        // One row per function.
        {"abs(-2.5)", value(2.5)},
        {"atn(1)", value(0.7853981633974483)},
        {"arctan(1)", value(0.7853981633974483)},
        {"cos(1)", value(0.5403023058681398)},
        {"sin(1)", value(0.8414709848078965)},
        {"tan(1)", value(1.5574077246549023)},
        {"sec(1)", value(1.8508157176809255)},
        {"cosec(1)", value(1.1883951057781212)},
        {"cotan(1)", value(0.6420926159343306)},
        {"exp(1)", value(2.718281828459045)},
        {"fix(-2.5)", value(-2)},
        {"int(-2.5)", value(-3)},
        {"log(10)", value(2.302585092994046)},
        {"ln(2)", value(0.6931471805599453)},
        {"log10(1000)", value(2.9999999999999996)},
        {"log2(8)", value(3)},
        {"logn(8,2)", value(3)},
        {"sgn(-4)", value(-1)},
        {"sqr(16)", value(4)},
        {"min(3,5)", value(3)},
        {"max(3,5)", value(5)},
        {"mod(-7.5,3)", value(-2)},
        {"random(1,3)", within(1, 3)},
        {"rand(1)", value(0)},
        {"rnd(1)", within(0, 1)},
        {"arcsin(0.5)", value(0.5235987755982989)},
        {"arccos(0.5)", value(1.0471975511965976)},
        {"arcsec(2)", value(1.0471975511965976)},
        {"arccosec(2)", value(0.5235987755982988)},
        {"arccotan(1)", value(0.7853981633974483)},
        {"sinh(1)", value(1.1752011936438014)},
        {"cosh(1)", value(1.5430806348152437)},
        {"tanh(1)", value(0.7615941559557649)},
        {"sech(1)", value(0.6480542736638855)},
        {"cosech(1)", value(0.8509181282393216)},
        {"cotanh(1)", value(1.3130352854993312)},
        {"arcsinh(1)", value(0.881373587019543)},
        {"arccosh(2)", value(1.3169578969248166)},
        {"arctanh(0.5)", value(0.5493061443340548)},
        {"arcsech(0.5)", value(1.3169578969248166)},
        {"arccosech(2)", value(0.48121182505960347)},
        {"arccotanh(2)", value(0.5493061443340549)},
        {"deg(1)", value(57.29577951308238)},
        {"rad(180)", value(3.14159265358979)},
        // The inverse secant, cosecant and cotangent on the negative side.
        {"arcsec(-2)", value(2.0943951023931953)},
        {"arccosec(-2)", value(-0.5235987755982988)},
        {"arccotan(-1)", value(2.356194490192345)},
        // Degrees mode: the figure 3.14159265358979 makes the results close to, not exactly, the
        // round angles.
        degrees("cos(60)", value(0.5000000000000009)),
        degrees("sin(30)", value(0.49999999999999956)),
        degrees("atn(1)", value(45.00000000000004)),
        degrees("arcsin(0.5)", value(30.000000000000036)),
        degrees("arccotan(0)", value(90.00000000000009)),
        degrees("sqr(16)", value(4)),
        // The decimal separator and the comma.
        {"3,5", value(3)},
        {"min(3,-5)", value(-5)},
        {"max(1+2,3*4)", value(12)},
        {"1.2.3", raises(kInvalidEquation, kInvalidEquationText)},
        {".5+5.", value(5.5)},
        {".", raises(kInvalidEquation, kInvalidEquationText)},
        comma("0,5*12,25", value(6.125)),
        comma("min(3,5)", value(3.5)),
        comma("2,5\\1", value(2)),
        comma("x,1", raises(kUndefinedVariable, "Undefined Variable: x,1")),
        comma("1,2,3", raises(kInvalidEquation, kInvalidEquationText)),
        comma("1.5", raises(kInvalidEquation, kInvalidEquationText)),
        // Limits of the 16-bit positions, levels and priorities.
        {nested(4680), value(1)},
        {nested(4681), value(0)},
        {"1" + std::string(32765, ' '), value(1)},
        {"1" + std::string(32766, ' '), value(0)},
        {"1" + repeated("+2()", 6553), value(1)},  // 32,766 tokens
        {"1" + repeated("+2()", 6554), value(0)},
    };
}

// TEST_P needs a fixture type that carries the parameter; it adds nothing of its own.
class EquationCases : public testing::TestWithParam<Case> {};

TEST_P(EquationCases, SolvesAsExpected) {
    // The reference stays valid for the whole test body, as googletest keeps the parameter alive.
    const Case& c = GetParam();
    clsEquation equation(QLatin1Char(c.separator));
    equation.Degrees(c.degrees);
    equation.Equation(QString::fromStdString(c.equation));
    // For a Raises row, Solve must throw. If it returns, FAIL reports the value it reached, and
    // the return below skips the value checks either way.
    if (c.outcome.kind == Outcome::Raises) {
        try {
            equation.Solve();
            FAIL() << "solved to " << equation.Solution();
        } catch (const EquationError& error) {
            EXPECT_EQ(error.number(), c.outcome.error);
            EXPECT_EQ(error.description().toStdString(), c.outcome.description);
            // Every error thrown by the evaluator names "clsEquation" as its source.
            EXPECT_EQ(error.source().toStdString(), "clsEquation");
        }
        return;
    }
    // Quiet failures such as 1/0 do not throw here; they end with Solution 0, which the Value rows
    // expect.
    equation.Solve();
    const double solution = equation.Solution();
    // The random rows use Within: rnd must give 0 <= x < 1, and random(1,3) 1 <= x < 3.
    if (c.outcome.kind == Outcome::Within) {
        EXPECT_GE(solution, c.outcome.value);
        EXPECT_LT(solution, c.outcome.high);
    } else {
        // DoubleEq allows 4 units in the last place, so values such as 2.9999999999999996 for
        // log10(1000) must match the evaluator almost exactly.
        EXPECT_THAT(solution, testing::DoubleEq(c.outcome.value));
    }
}

// ValuesIn calls cases() once at registration; each row becomes its own test under the Table
// prefix.
INSTANTIATE_TEST_SUITE_P(Table, EquationCases, testing::ValuesIn(cases()));

TEST(EquationState, NewInstanceHasSolutionZeroAndNothingToSolve) {
    // A default-built instance has no text, so Solve has nothing to read and throws
    // kInvalidEquation.
    clsEquation equation;
    EXPECT_EQ(equation.Solution(), 0);
    EXPECT_EQ(equation.Equation(), QString());
    EXPECT_FALSE(equation.Degrees());
    try {
        equation.Solve();
        FAIL();
    } catch (const EquationError& error) {
        EXPECT_EQ(error.number(), kInvalidEquation);
    }
}

// A random term shows whether Solution evaluated again: only an evaluation draws a new number.
TEST(EquationState, SolutionEvaluatesAgainOnlyAfterAChange) {
    // rnd draws a new number on each evaluation, so a changed Solution proves that it evaluated
    // again and an equal one proves that it did not.
    clsEquation equation;
    equation.Equation(QStringLiteral("rnd"));
    equation.Solve();
    double last = equation.Solution();
    // A second read with nothing changed returns the stored result rather than drawing again.
    EXPECT_EQ(equation.Solution(), last);

    // The lambda captures last by reference and updates it, so each check compares with the draw
    // just before it; it relies on two draws never being equal.
    const auto expect_new_evaluation = [&](const char* change) {
        const double now = equation.Solution();
        EXPECT_NE(now, last) << change;
        last = now;
    };
    // Writing the same text again still counts as a change.
    equation.Equation(QStringLiteral("rnd"));
    expect_new_evaluation("same text written again");
    // Degrees(false) on an instance already in radians changes nothing, so no new evaluation
    // follows.
    equation.Degrees(false);
    EXPECT_EQ(equation.Solution(), last) << "unchanged mode";
    equation.Degrees(true);
    expect_new_evaluation("mode");
    equation.Var(QStringLiteral("y"), 1);
    expect_new_evaluation("variable written");
    // Removing a name that was never set still marks the equation for a new evaluation.
    equation.VarRemove(QStringLiteral("nothing"));
    expect_new_evaluation("variable removed");
    equation.VarClear();
    expect_new_evaluation("variables cleared");
}

TEST(EquationState, QuietFailureGivesZeroAndTheNextChangeSolvesAgain) {
    clsEquation equation;
    // With x = 0, 1/x is a quiet division by zero: Solution is 0 and LastError holds
    // kDivisionByZero instead of a throw.
    equation.Equation(QStringLiteral("1/x"));
    equation.Var(QStringLiteral("x"), 0);
    equation.Solve();
    EXPECT_EQ(equation.Solution(), 0);
    EXPECT_EQ(equation.LastError(), kDivisionByZero);
    // Writing x makes the next Solution evaluate without a Solve call: 1/4 = 0.25, and LastError
    // is reset to 0.
    equation.Var(QStringLiteral("x"), 4);
    EXPECT_EQ(equation.Solution(), 0.25);
    EXPECT_EQ(equation.LastError(), 0);
}

TEST(EquationState, ParseRewritesModInTheStoredText) {
    clsEquation equation;
    // The setter lower-cases the text; " mod " becomes "%" only when the text is parsed.
    equation.Equation(QStringLiteral("(7 MOD 3"));
    EXPECT_EQ(equation.Equation(), QStringLiteral("(7 mod 3"));
    equation.Solve();  // unbalanced: the text is rewritten before the brackets are counted
    EXPECT_EQ(equation.Solution(), 0);
    EXPECT_EQ(equation.Equation(), QStringLiteral("(7%3"));
    // The balanced text evaluates on reading Solution: 7 % 3 = 1, and the stored text now shows
    // the rewrite.
    equation.Equation(QStringLiteral("(7 mod 3)"));
    EXPECT_EQ(equation.Solution(), 1);
    EXPECT_EQ(equation.Equation(), QStringLiteral("(7%3)"));
}

TEST(EquationState, OneInstanceSolvesOneTextAfterAnother) {
    clsEquation equation;
    // The unbalanced "(4" gives 0 between two good texts, showing that a failed solve leaves
    // nothing behind for the next one.
    for (const auto& [text, expected] :
         std::vector<std::pair<const char*, double>>{{"2+3", 5}, {"(4", 0}, {"2*(3+4)", 14}}) {
        equation.Equation(QString::fromLatin1(text));
        equation.Solve();
        EXPECT_EQ(equation.Solution(), expected) << text;
    }
}

TEST(EquationVariables, NamesIgnoreCaseAndWritingTrimsSpaces) {
    clsEquation equation;
    // Writing trims the name, so " Rate " is stored under "rate".
    equation.Var(QStringLiteral(" Rate "), 2);
    EXPECT_EQ(equation.Var(QStringLiteral("RATE")), 2);
    EXPECT_EQ(equation.Var(QStringLiteral(" rate ")), 0);  // reading does not trim
    for (const char* written : {"level ", " level", "Level", "level"}) {
        equation.Var(QString::fromLatin1(written), 7);
        EXPECT_EQ(equation.Var(QStringLiteral("level")), 7) << written;
        equation.VarRemove(QStringLiteral("level"));
    }
    // Case folding reaches beyond ASCII: "Ärea" and "ärea" name one variable.
    equation.Var(QStringLiteral("\u00c4rea"), 4);
    EXPECT_EQ(equation.Var(QStringLiteral("\u00e4rea")), 4);
    // Both spellings read the same variable, 2: 2*3 + 2 = 8; after rate becomes 5, 5*3 + 5 = 20.
    equation.Equation(QStringLiteral("Rate*3+rate"));
    EXPECT_EQ(equation.Solution(), 8);

    equation.Var(QStringLiteral("rate"), 5);
    EXPECT_EQ(equation.Solution(), 20);
    equation.VarRemove(QStringLiteral(" rate"));  // not trimmed: nothing to remove
    EXPECT_EQ(equation.Solution(), 20);
    // Removal ignores case, so the next Solve finds no "rate" and throws, naming it in lower case.
    equation.VarRemove(QStringLiteral("RATE"));
    try {
        equation.Solve();
        FAIL();
    } catch (const EquationError& error) {
        EXPECT_EQ(error.number(), kUndefinedVariable);
        EXPECT_EQ(error.description(), QStringLiteral("Undefined Variable: rate"));
    }
}

// The two instances draw from one shared sequence, so the second's first draw follows the first's
// rather than repeating it.
TEST(EquationRandom, SuccessiveInstancesContinueOneSequence) {
    clsEquation first;
    clsEquation second;
    first.Equation(QStringLiteral("rnd"));
    second.Equation(QStringLiteral("rnd"));
    EXPECT_NE(first.Solution(), second.Solution());
}

// Callers hand numbers over with "." and localise the text just before solving.
TEST(EquationLocale, LocalisedTextSolvesWithTheLocaleSeparator) {
    // localise_decimal_separator changes the text in place and also returns it; with ',' the comma
    // text solves as 0.5*12.25 = 6.125.
    QString text = QStringLiteral("0.5*12.25");
    EXPECT_EQ(localise_decimal_separator(text, QStringLiteral(",")), QStringLiteral("0,5*12,25"));
    EXPECT_EQ(text, QStringLiteral("0,5*12,25"));
    clsEquation equation(QLatin1Char(','));
    equation.Equation(text);
    EXPECT_EQ(equation.Solution(), 6.125);

    // With "." as the target, texts come back unchanged, with or without a dot.
    for (const char* unchanged : {"0.5*12.25", "2*3"}) {
        QString same = QString::fromLatin1(unchanged);
        EXPECT_EQ(localise_decimal_separator(same, QStringLiteral(".")), QLatin1String(unchanged));
    }
    // A text with no dot stays the same whatever separator is asked for.
    QString without_dot = QStringLiteral("2*3");
    EXPECT_EQ(localise_decimal_separator(without_dot, QStringLiteral(",")), QStringLiteral("2*3"));
}

}  // namespace
}  // namespace kestran
