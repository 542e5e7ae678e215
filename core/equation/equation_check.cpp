#include "equation_check.h"

#include <algorithm>
#include <vector>

#include "cls_equation.h"
#include "equation_error.h"
#include "equation_tokens.h"
#include "program_state.h"

namespace kestran {
namespace {

using namespace equation_errors;
using Kind = EquationTokenKind;

// Marks standing for a data item and a factor while the equation is taken apart: characters the
// evaluator passes over, which no name can run across.
constexpr char16_t kDataMark = 0xE000;
constexpr char16_t kFactorMark = 0xE001;
const QString kAmount = QStringLiteral("Amount");

bool is_mark(QChar c) { return c.unicode() == kDataMark || c.unicode() == kFactorMark; }

// The equation with every data reference and factor name as its mark (a factor put in as
// nothing left out), or why a data reference cannot be read. The references are taken as the
// calculations take them: "~", an ID from 0 to 600 (spaces around it allowed), "~".
struct MarkedEquation {
    QString text;
    // For each character of `text`, the first and the last position in the equation of what it
    // stands for: a mark stands for the whole reference or name.
    std::vector<qsizetype> first;
    std::vector<qsizetype> last;
    int operands = 0;
    QString fault;

    // Makes `count` characters from `at` the one character `mark`, or nothing when it is empty.
    void replace(qsizetype at, qsizetype count, const QString& mark) {
        text.replace(at, count, mark);
        const auto from = static_cast<std::ptrdiff_t>(at);
        const auto to = static_cast<std::ptrdiff_t>(at + count);
        if (!mark.isEmpty()) last[at] = last[to - 1];
        const std::ptrdiff_t kept = mark.isEmpty() ? 0 : 1;
        first.erase(first.begin() + from + kept, first.begin() + to);
        last.erase(last.begin() + from + kept, last.begin() + to);
    }
};

MarkedEquation marked(const QString& equation) {
    MarkedEquation out;
    QString& text = out.text;
    text = equation;
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.first.push_back(i);
        out.last.push_back(i);
    }
    for (QChar& c : text)
        if (is_mark(c)) c = QLatin1Char('?');
    for (qsizetype open = text.indexOf(u'~'); open >= 0; open = text.indexOf(u'~', open + 1)) {
        const qsizetype close = text.indexOf(u'~', open + 1);
        if (close < 0) {
            out.fault = QStringLiteral("the data item reference \"%1\" has no closing \"~\"")
                            .arg(text.mid(open));
            return out;
        }
        bool ok = false;
        const int id = QStringView(text).mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (!ok || id < 0 || id >= ProgramState::kDataValueCount) {
            out.fault = QStringLiteral(
                            "\"%1\" names no data item (data items are numbered 0 to "
                            "600)")
                            .arg(text.mid(open, close - open + 1));
            return out;
        }
        out.replace(open, close - open + 1, QString(QChar(kDataMark)));
        ++out.operands;
    }
    for (const QString& name : equation_factor_names()) {
        const QString mark = name == kAmount ? QString() : QString(QChar(kFactorMark));
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at)) {
            out.replace(at, name.size(), mark);
            at += mark.size();
            out.operands += mark.isEmpty() ? 0 : 1;
        }
    }
    return out;
}

// The marked text with each mark made `value`, lower-cased as the evaluator reads it.
QString with_marks_as(const QString& marked_text, QStringView value) {
    QString text;
    for (const QChar c : marked_text) {
        if (is_mark(c))
            text += value;
        else
            text += c.toLower();
    }
    return text;
}

// The values the evaluator reads from its tokens: numbers, names and constants.
int operand_count(const std::vector<EquationToken>& tokens) {
    int count = 0;
    for (const EquationToken& t : tokens)
        if (t.kind != Kind::Open && t.kind != Kind::Close && t.kind != Kind::Operator &&
            t.kind != Kind::Function)
            ++count;
    return count;
}

// Whether two values follow one another with nothing the evaluator reads between them (a space,
// or ")" and "("), outside a function's brackets, where a comma separates them: the evaluator
// would take the first and leave the other out without a word.
bool values_side_by_side(const std::vector<EquationToken>& tokens) {
    std::vector<Kind> brackets;
    bool value_before = false;
    for (const EquationToken& t : tokens) {
        switch (t.kind) {
            case Kind::Operator:
                value_before = false;
                break;
            case Kind::Close:
                if (!brackets.empty()) brackets.pop_back();
                value_before = true;
                break;
            default: {
                const bool in_function = !brackets.empty() && brackets.back() == Kind::Function;
                if (value_before && !in_function) return true;
                const bool opens = t.kind == Kind::Open || t.kind == Kind::Function;
                if (opens) brackets.push_back(t.kind);
                value_before = !opens;
                break;
            }
        }
    }
    return false;
}

// The first value the evaluator multiplies by the constant e without a written operator: a
// number, or a data item or factor put in as one, followed by "e" ("1e-5", "~1~E-3", "CH4e"),
// which it reads as that value times e, having no exponent notation. The index of the value's
// token, nothing when there is none.
std::optional<std::size_t> value_times_e(const std::vector<EquationToken>& tokens) {
    for (std::size_t i = 1; i + 1 < tokens.size(); ++i)
        if (tokens[i].implied && tokens[i + 1].kind == Kind::E) return i - 1;
    return std::nullopt;
}

// Words for the first character outside the data references and factor names that the evaluator
// passes over, blanks and tabs aside, nothing when there is none: it reads the equation as if the
// character were not there ("1е-05" with a Cyrillic "е" reads 1-05, "(２)" reads "()").
// The character is judged in the lower-cased form the evaluator reads, where "İ" is "i" and a
// dot above it. It is named with its place, counted in characters from 1.
std::optional<QString> passed_over_character(const QString& equation, const MarkedEquation& parts) {
    const QString& text = parts.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString read = text.mid(i, length).toLower();
        const bool passed_over = std::any_of(read.begin(), read.end(), [](QChar c) {
            return c != u' ' && c != u'\t' && !is_mark(c) &&
                   equation_passes_over(c, QLatin1Char('.'));
        });
        if (!passed_over) {
            i += length - 1;
            continue;
        }
        const qsizetype at = parts.first[static_cast<std::size_t>(i)];
        const QString written = equation.mid(at, length);
        const char32_t code = written.toUcs4().front();
        const QString code_text =
            QStringLiteral("U+%1").arg(static_cast<uint>(code), 4, 16, QLatin1Char('0')).toUpper();
        // A blank or a character that shows nothing is named by its code alone.
        const QString character = QChar::isPrint(code) && !QChar::isSpace(code)
                                      ? QStringLiteral("\"%1\" (%2)").arg(written, code_text)
                                      : code_text;
        return QStringLiteral(
                   "character %1, %2, is no plain letter, digit or sign: the evaluator passes "
                   "over it and would read the equation as if it were not there")
            .arg(QStringView(equation).first(at).toUcs4().size() + 1)
            .arg(character);
    }
    return std::nullopt;
}

QString bracket_fault(const QString& equation) {
    return QStringLiteral("its brackets do not pair up (%1 \"(\" and %2 \")\")")
        .arg(equation.count(u'('))
        .arg(equation.count(u')'));
}

// Words for a failure of the evaluator that no value could avoid; nothing for one that comes of
// the values (overflow, division by zero, an argument outside a function's domain).
std::optional<QString> structural_fault(int number, const QString& equation) {
    switch (number) {
        case kUnbalancedParenthesis:
            return bracket_fault(equation);
        case kInvalidEquation:
            return QStringLiteral("an operator lacks a value on one side, or a value is no number");
        case kInvalidArguments:
            return QStringLiteral("a function's brackets hold no value");
        default:
            return std::nullopt;
    }
}

}  // namespace

const QStringList& equation_factor_names() {
    static const QStringList names{"MJ",   "Score",         "CO2",    "CH4",    "N2O",  "tCe",
                                   "Cseq", "Potential Max", "CS bio", "PM bio", kAmount};
    return names;
}

std::optional<QString> equation_fault(const QString& equation) {
    if (equation.trimmed().isEmpty()) return std::nullopt;
    const MarkedEquation parts = marked(equation);
    if (!parts.fault.isEmpty()) return parts.fault;
    if (std::optional<QString> character = passed_over_character(equation, parts)) return character;
    // " mod " is the remainder operator before the evaluator reads anything else.
    std::vector<qsizetype> read_from;
    const QString trial = with_mod_as_operator(with_marks_as(parts.text, u"1"), &read_from);
    std::vector<EquationToken> tokens;
    std::vector<EquationToken> apart;
    EquationTextNotes notes;
    try {
        tokenize_equation(trial, QLatin1Char('.'), tokens, &notes);
        tokenize_equation(with_mod_as_operator(with_marks_as(parts.text, u" ")), QLatin1Char('.'),
                          apart);
    } catch (const EquationError& e) {
        if (e.number() == kUnbalancedParenthesis) return bracket_fault(equation);
        return QStringLiteral("it is too long, or its brackets are nested too deeply");
    }
    if (const std::optional<std::size_t> value = value_times_e(tokens)) {
        // From the value as written to its "e".
        const qsizetype first = parts.first[read_from[tokens[*value].at]];
        const qsizetype last = parts.last[read_from[tokens[*value + 2].at]];
        return QStringLiteral(
                   "\"%1\" is a value followed by \"e\" with no operator between them, which "
                   "the evaluator reads as the value times the constant e: it has no exponent "
                   "notation (\"1e-5\" reads 1 times e minus 5); write numbers in plain digits, "
                   "and \"*e\" where the constant is meant")
            .arg(equation.mid(first, last - first + 1));
    }
    if (notes.comma_outside_function)
        return QStringLiteral(
            "a comma stands outside a function's brackets, where it separates nothing and one "
            "of the values beside it would be left out");
    // Every data item and factor is a value of its own only when nothing runs into it: "~1~CH4"
    // would put in 100 and 0.117 as 1000.117.
    if (operand_count(tokens) < operand_count(apart) + parts.operands)
        return QStringLiteral(
            "a data item, database source or value stands right beside another "
            "with no operator between them, so their figures would run "
            "together into one number");
    if (values_side_by_side(tokens))
        return QStringLiteral(
            "two values stand side by side with no operator between them, so "
            "the second would be left out");
    if (notes.joined_across_gap)
        return QStringLiteral(
            "two numbers or names stand apart with only a space between them, and the evaluator "
            "reads them as one (\"2 3\" reads 23)");
    if (notes.empty_value)
        return QStringLiteral(
            "a function's brackets hold a comma with no value before or after it, so the "
            "function would take other values than those written");
    for (const EquationToken& t : tokens) {
        if (t.kind == Kind::Name)
            return QStringLiteral("\"%1\" is neither a data item, a database source nor a number")
                .arg(t.text);
        if (t.kind == Kind::Function && !t.function)
            return QStringLiteral("\"%1(\" is no function the evaluator knows").arg(t.text);
    }
    clsEquation evaluator(QLatin1Char('.'));
    evaluator.Equation(trial);
    try {
        evaluator.Solve();
    } catch (const EquationError& e) {
        return structural_fault(e.number(), equation);
    }
    if (evaluator.FunctionOfMoreThanTwoValues())
        return QStringLiteral(
            "a function holds more than two values, and it takes only the first and the last: "
            "the values between would be left out");
    return structural_fault(evaluator.LastError(), equation);
}

}  // namespace kestran
