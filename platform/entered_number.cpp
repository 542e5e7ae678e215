/*
 * Reads numbers a user brings in under the machine's decimal mark, with the other of "." and ","
 * taken as a group separator. ungrouped_number_text is the first step for reading and for typing
 * checks: it takes out well-placed group separators or refuses the text, and read_entered_number
 * and typed_number_text work only on what it returns. The refusal functions test a key or a text
 * against one reason after another, in a fixed order, so the most specific message wins. The
 * helpers in the unnamed namespace hold the wording they share.
 */
#include "entered_number.h"

#include <algorithm>

namespace kestran {
namespace {

bool is_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool is_sign(QChar c) { return c == QLatin1Char('-') || c == QLatin1Char('+'); }

bool is_exponent(QChar c) { return c == QLatin1Char('e') || c == QLatin1Char('E'); }

QString digits_only_text(QChar decimal_separator) {
    return QStringLiteral(
               "figures here are typed in digits with at most one decimal mark "
               "\"%1\"")
        .arg(decimal_separator);
}

QString no_sign_text() { return QStringLiteral("figures here are zero or more and take no sign"); }

QString no_exponent_text() {
    return QStringLiteral("figures here are typed in full, without an exponent");
}

}  // namespace

QChar group_separator_for(QChar decimal_separator) {
    return decimal_separator == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

std::optional<QString> ungrouped_number_text(QStringView text, QChar decimal_separator) {
    const QChar group = group_separator_for(decimal_separator);
    // A text without a group separator passes through untouched, spaces included; only a grouped
    // text is trimmed below.
    if (!text.contains(group)) return text.toString();
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    const qsizetype first = i;
    while (i < t.size() && is_digit(t[i])) ++i;
    // The first group needs one to three digits and no leading 0, so "1234,567" and "0,117" with
    // "." are refused.
    if (i == first || i - first > 3 || t[first] == QLatin1Char('0')) return std::nullopt;
    QString plain = t.left(i).toString();
    while (i < t.size() && t[i] == group) {
        const qsizetype start = i + 1;
        qsizetype end = start;
        while (end < t.size() && is_digit(t[end])) ++end;
        // Each group after a separator must hold exactly three digits: "1,00" and "1,0000" both
        // fail here.
        if (end - start != 3) return std::nullopt;
        plain += t.mid(start, 3);
        i = end;
    }
    const QStringView rest = t.mid(i);
    // What follows the groups may hold no further separator, so "1,000.5,3" is refused;
    // "-12,345,678.5" keeps "-12", appends "345" and "678", and returns "-12345678.5".
    if (rest.contains(group)) return std::nullopt;
    return plain + rest.toString();
}

bool has_misplaced_group_separator(QStringView text, QChar decimal_separator) {
    return text.contains(group_separator_for(decimal_separator)) &&
           !ungrouped_number_text(text, decimal_separator);
}

QString misplaced_group_separator_text(QChar decimal_separator) {
    return QStringLiteral(
               "this computer's decimal mark is \"%1\", and \"%2\" may only part the "
               "whole digits into groups of three")
        .arg(decimal_separator, group_separator_for(decimal_separator));
}

NumberRead read_entered_number(QStringView text, QChar decimal_separator) {
    const std::optional<QString> plain = ungrouped_number_text(text, decimal_separator);
    // A misplaced group separator gives a default NumberRead rather than a reading of the raw
    // text.
    if (!plain) return {};
    return read_number(*plain, decimal_separator);
}

std::optional<double> parse_entered_number(QStringView text, QChar decimal_separator) {
    const NumberRead read = read_entered_number(text, decimal_separator);
    if (read.kind != NumberTextKind::Number) return std::nullopt;
    return read.value;
}

bool is_typed_number_text(QStringView text, QChar decimal_separator) {
    int separators = 0;
    for (const QChar c : text) {
        if (c == decimal_separator)
            ++separators;
        else if (!is_digit(c))
            return false;
    }
    // The empty text counts as typed, since it holds no separator.
    return separators <= 1;
}

bool typed_key_accepted(QChar key, QStringView text, QChar decimal_separator) {
    if (key == QChar(u'\b') || is_digit(key)) return true;
    return key == decimal_separator && !text.contains(decimal_separator);
}

QString typed_key_refusal(QChar key, QStringView text, QChar decimal_separator) {
    // Keys the box takes and non-printing keys get no refusal.
    if (!key.isPrint() || typed_key_accepted(key, text, decimal_separator)) return {};
    QString why;
    // Here the decimal mark can only be a second one, since typed_key_accepted has already refused
    // it.
    if (key == decimal_separator)
        why = QStringLiteral("the figure has its decimal mark already");
    else if (key == group_separator_for(decimal_separator))
        why = QStringLiteral("this computer's decimal mark is \"%1\"").arg(decimal_separator);
    else if (is_sign(key))
        why = no_sign_text();
    else if (is_exponent(key))
        why = no_exponent_text();
    else
        why = digits_only_text(decimal_separator);
    return QStringLiteral("\"%1\" is not taken: %2.").arg(key, why);
}

QString typed_text_refusal(QStringView text, QChar decimal_separator) {
    if (typed_number_text(text, decimal_separator)) return {};
    if (has_misplaced_group_separator(text, decimal_separator))
        return misplaced_group_separator_text(decimal_separator);
    const QStringView t = text.trimmed();
    // Sign and exponent messages need a digit in the text, so a lone sign or "e" gets the
    // digits-only text.
    const bool digits_around = std::any_of(t.begin(), t.end(), is_digit);
    // Signs are checked before exponents, so "-1e3" is told it takes no sign.
    if (digits_around && std::any_of(t.begin(), t.end(), is_sign)) return no_sign_text();
    // The exponent message is given only when the text reads as something other than NotANumber.
    if (digits_around && std::any_of(t.begin(), t.end(), is_exponent) &&
        read_entered_number(t, decimal_separator).kind != NumberTextKind::NotANumber)
        return no_exponent_text();
    return digits_only_text(decimal_separator);
}

std::optional<QString> typed_number_text(QStringView text, QChar decimal_separator) {
    std::optional<QString> plain = ungrouped_number_text(text, decimal_separator);
    // Grouping is undone before the typing check, so "1,000" with "." becomes "1000", while "12.5"
    // with "," fails at the group step.
    if (!plain || !is_typed_number_text(*plain, decimal_separator)) return std::nullopt;
    return plain;
}

}  // namespace kestran
