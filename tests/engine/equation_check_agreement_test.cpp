// The check of a stored equation against the evaluator itself, over generated tables: of
// spellings of a value followed by "e", where the check names a value multiplied by the constant e
// exactly where the evaluator, handed the text as the runs hand it over, reads it so; and of
// characters, where it names exactly those the evaluator passes over.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <utility>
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

bool says_passed_over(const std::optional<QString>& fault) {
    return fault && fault->contains(QStringLiteral(
                        "is no plain letter, digit or sign: the evaluator passes over it and would "
                        "read the equation as if it were not there"));
}

// Whether the runs read a character as if it were not there: after a number, where a character
// they read would end the number or change it, and after a bracket, where it would stand beside
// the bracket's value, the equation gives the value it gives without the character, with either
// decimal mark.
bool runs_pass_over(const QString& character) {
    const std::pair<const char*, const char*> settings[] = {{"~1~*2", "3"}, {"(~1~)", "*3"}};
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')})
        for (const auto& [before, after] : settings) {
            const QString without = QLatin1String(before) + QLatin1String(after);
            const QString with = QLatin1String(before) + character + QLatin1String(after);
            const std::optional<double> plain = run_value(without, separator);
            const std::optional<double> read = run_value(with, separator);
            if (!plain || !read || *plain != *read) return false;
        }
    return true;
}

// Every character of the Basic Multilingual Plane and a spread of those above it, each written
// after "~1~*2": the check names it, with its code and its place, exactly when the runs pass over
// what the evaluator reads of it (its lower-cased form: "İ" is "i" and a dot above it), blanks
// and tabs aside, which hide nothing. Those it reads are no such fault of the check's.
TEST(EquationCheckAgreement, TheCheckNamesExactlyTheCharactersTheEvaluatorPassesOver) {
    std::vector<char32_t> codes;
    for (char32_t code = 0; code <= 0xFFFF; ++code)
        if (code < 0xD800 || code > 0xDFFF) codes.push_back(code);
    for (char32_t code = 0x10000; code <= 0x10FFFF; code += 997) codes.push_back(code);
    for (const char32_t code : {0x1D41EU, 0x10400U, 0x1F600U, 0xE0041U}) codes.push_back(code);
    int named = 0;
    int read = 0;
    for (const char32_t code : codes) {
        const QString character = QString::fromUcs4(&code, 1);
        bool passed_over = false;
        const QString lowered = character.toLower();
        for (const char32_t part : lowered.toUcs4())
            passed_over = passed_over || runs_pass_over(QString::fromUcs4(&part, 1));
        const bool blank = code == U' ' || code == U'\t';
        const std::optional<QString> fault =
            equation_fault(QStringLiteral("~1~*2") + character + QStringLiteral("3"));
        const QString code_text =
            QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
        ASSERT_EQ(says_passed_over(fault), passed_over && !blank)
            << code_text.toStdString() << ": "
            << fault.value_or(QStringLiteral("no fault")).toStdString();
        if (!says_passed_over(fault)) {
            ++read;
            continue;
        }
        ++named;
        EXPECT_TRUE(fault->startsWith(QStringLiteral("character 6, ")));
        EXPECT_TRUE(fault->contains(code_text)) << fault->toStdString();
    }
    // Read: the letters, digits and signs, and "K" (the Kelvin sign) as "k".
    EXPECT_GT(named, 60000);
    EXPECT_GT(read, 70);
}

}  // namespace
}  // namespace kestran
