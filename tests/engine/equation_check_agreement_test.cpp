// The check of a stored equation against the evaluator itself, over a generated table of
// spellings of a value followed by "e": the check names a value multiplied by the constant e
// exactly where the evaluator, handed the text as the runs hand it over, reads it so.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <vector>

#include "equation/cls_equation.h"
#include "equation/equation_check.h"
#include "equation_solving.h"
#include "equation_substitution.h"

namespace kestran {
namespace {

// The value of a stored equation with its data items (1: 100, 2: 3) and its "CH4" (0.117) put
// in as the farm calculation puts them in, solved as it solves them; nothing when the evaluator
// refused the text or met a failure that made it 0.
std::optional<double> run_value(const QString& equation, QChar separator) {
    std::array<double, 601> data{};
    data[1] = 100;
    data[2] = 3;
    std::optional<QString> text = substitute_data_values(equation, data, separator);
    if (!text) return {};
    substitute_source_value(*text, QStringLiteral("CH4"), 0.117, separator);
    clsEquation evaluator;
    bool clean = true;
    const std::optional<double> value = solve_equation(
        evaluator, *text, QString(separator), [&clean](const QString&, bool) { clean = false; });
    if (!clean) return std::nullopt;
    return value;
}

bool says_times_e(const std::optional<QString>& fault) {
    return fault && fault->contains(QStringLiteral(
                        "with no operator between them, which the evaluator reads as the value "
                        "times the constant e"));
}

// One spelling: the stored equation, and the same with "*" written before its "e".
struct Spelling {
    QString equation;
    QString with_operator;
};

// Values the runs put in or that stand as written, blanks and tabs between, "e" in either case,
// and what may follow: signs single and doubled, brackets, digits (a name "e5"), operators, data
// items and sources; each in settings that write an operator before the "e" or bracket the value,
// as well as bare, inside a function and under a sign.
std::vector<Spelling> spellings() {
    const char* const values[] = {"~1~", "~ 2 ~", "CH4", "2", "0.5", ".5", "1."};
    const char* const gaps[] = {"", " ", "\t", " \t "};
    const char* const letters[] = {"e", "E"};
    const char* const tails[] = {"",     "-5",   "+5",      "-400", "+-400",  "--5", "+(-5)",
                                 "-(5)", "(5)",  "+ (- 5)", " -5",  "\t-\t5", "*3",  "/2",
                                 "^2",   "-~2~", "*CH4",    "5",    "-5.5",   "+",   ")"};
    // %1 the value, %2 the gap, %3 the letter (with "*" before it in the written twin), %4 the
    // tail.
    const char* const settings[] = {"%1%2%3%4",       "(%1)%2%3%4",      "%1*%2%3%4",
                                    "~2~*%1%2%3%4+1", "max(%1%2%3%4,1)", "(%1%2%3%4)*CH4",
                                    "-%1%2%3%4",      "x%1%2%3%4"};
    std::vector<Spelling> out;
    for (const char* setting : settings)
        for (const char* value : values)
            for (const char* gap : gaps)
                for (const char* letter : letters)
                    for (const char* tail : tails) {
                        const QString pattern = QString::fromLatin1(setting);
                        const QString e = QString::fromLatin1(letter);
                        const auto spelled = [&](const QString& at_e) {
                            return pattern.arg(QString::fromLatin1(value), QString::fromLatin1(gap),
                                               at_e, QString::fromLatin1(tail));
                        };
                        out.push_back({spelled(e), spelled(QLatin1Char('*') + e)});
                    }
    return out;
}

// Where the evaluator gives a spelling a value, the check says "value times the constant e"
// exactly when the evaluator gives the same value with the "*" written: it multiplied by e
// without one. Where the evaluator gives none, the check refuses the spelling too. Both decimal
// marks, as the runs write and read the numbers with the user's.
TEST(EquationCheckAgreement, TheCheckNamesAValueTimesEExactlyWhereTheEvaluatorReadsOne) {
    int times_e = 0;
    int other_values = 0;
    const std::vector<Spelling> table = spellings();
    for (const Spelling& s : table) {
        const std::optional<QString> fault = equation_fault(s.equation);
        for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
            const std::optional<double> read = run_value(s.equation, separator);
            if (!read) {
                EXPECT_TRUE(fault.has_value())
                    << s.equation.toStdString() << " " << separator.toLatin1();
                continue;
            }
            const std::optional<double> written = run_value(s.with_operator, separator);
            const bool multiplied = written && *written == *read;
            EXPECT_EQ(says_times_e(fault), multiplied)
                << s.equation.toStdString() << " with \"" << separator.toLatin1() << "\": " << *read
                << ", with \"*\" written "
                << (written ? QString::number(*written) : QStringLiteral("none")).toStdString()
                << "; " << fault.value_or(QStringLiteral("no fault")).toStdString();
            ++(multiplied ? times_e : other_values);
        }
    }
    // The table holds both kinds in number.
    EXPECT_GT(times_e, 1000);
    EXPECT_GT(other_values, 1000);
}

}  // namespace
}  // namespace kestran
