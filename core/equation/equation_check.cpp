#include "equation_check.h"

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
    int operands = 0;
    QString fault;
};

MarkedEquation marked(const QString& equation) {
    MarkedEquation out;
    QString text = equation;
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
        text.replace(open, close - open + 1, QChar(kDataMark));
        ++out.operands;
    }
    for (const QString& name : equation_factor_names()) {
        const QString mark = name == kAmount ? QString() : QString(QChar(kFactorMark));
        for (qsizetype at = text.indexOf(name); at >= 0; at = text.indexOf(name, at)) {
            text.replace(at, name.size(), mark);
            at += mark.size();
            out.operands += mark.isEmpty() ? 0 : 1;
        }
    }
    out.text = std::move(text);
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

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// What the evaluator reads as part of a number or a name.
bool is_number_or_name_character(QChar c) {
    return is_digit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_') ||
           c == QLatin1Char('.');
}

// What the evaluator reads of a number or a name, an operator, a bracket or a separator; it
// passes over every other character (a blank, say), and a number or name goes on across it. The
// marks stand for values.
bool is_read_character(QChar c) {
    return is_number_or_name_character(c) || is_mark(c) ||
           QStringView(u"()*/\\+-^%,;").contains(c);
}

// The first number written in exponent form ("1e-5", "2.5E3"), as written; nothing when there is
// none. The text is read as the evaluator reads it, past the characters it passes over, so that a
// blank does not hide the form ("1 e-5", "1e -5"). The evaluator takes no exponent: "1e-5" reads
// 1 times the constant e minus 5, "1e5" 1 times a name "e5". A number and "e" with no sign and
// digit after it ("2e", "2e*3") is the evaluator's own product of the number and e, and a name
// that ends in digits ("x1e5") no number.
std::optional<QString> number_in_exponent_form(const QString& written) {
    QString text;
    std::vector<qsizetype> at_written;
    for (qsizetype i = 0; i < written.size(); ++i)
        if (is_read_character(written[i])) {
            text += written[i];
            at_written.push_back(i);
        }
    const auto digit = [&text](qsizetype i) { return i < text.size() && is_digit(text[i]); };
    for (qsizetype start = 0; start < text.size(); ++start) {
        const QChar c = text[start];
        if (!(is_digit(c) || c == QLatin1Char('.')) ||
            (start > 0 && is_number_or_name_character(text[start - 1])))
            continue;
        qsizetype at = start;
        while (at < text.size() && (is_digit(text[at]) || text[at] == QLatin1Char('.'))) ++at;
        if (at < text.size() && (text[at] == QLatin1Char('e') || text[at] == QLatin1Char('E'))) {
            qsizetype end = at + 1;
            if (end < text.size() && (text[end] == QLatin1Char('+') || text[end] == QLatin1Char('-')))
                ++end;
            if (digit(end)) {
                while (digit(end)) ++end;
                const qsizetype first = at_written[static_cast<std::size_t>(start)];
                return written.mid(first,
                                   at_written[static_cast<std::size_t>(end - 1)] - first + 1);
            }
        }
        start = at;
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
    if (const std::optional<QString> number = number_in_exponent_form(parts.text))
        return QStringLiteral(
                   "\"%1\" is a number in exponent form, which the evaluator does not read as "
                   "one number (it takes \"e\" for the constant e or a name); write it in plain "
                   "digits")
            .arg(*number);
    // " mod " is the remainder operator before the evaluator reads anything else.
    const QString trial = with_mod_as_operator(with_marks_as(parts.text, u"1"));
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
