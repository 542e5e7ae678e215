#include "number_range.h"

#include "number_text.h"

namespace kestran {

bool is_beyond_double_range(QStringView text, QChar decimal_separator) {
    if (read_number(text, decimal_separator).kind != NumberTextKind::OutOfRange) return false;
    // The text reads as a number: its size is the place of its first significant digit, counted
    // from the decimal mark, plus its exponent.
    const QStringView t = text.trimmed();
    qsizetype e = t.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (e < 0) e = t.size();
    const QStringView mantissa = t.left(e);
    qsizetype point = mantissa.indexOf(decimal_separator);
    if (point < 0) point = mantissa.size();
    qsizetype first = 0;
    while (first < mantissa.size() &&
           !(mantissa.at(first) >= QLatin1Char('1') && mantissa.at(first) <= QLatin1Char('9')))
        ++first;
    const qsizetype integer_digits = first < point ? point - first : point - first + 1;
    QStringView exponent = t.mid(e + 1);
    const bool negative = exponent.startsWith(QLatin1Char('-'));
    if (negative || exponent.startsWith(QLatin1Char('+'))) exponent = exponent.mid(1);
    // An exponent of more digits than a 64-bit number holds is large whatever the mantissa.
    bool ok = false;
    const long long power = exponent.isEmpty() ? 0 : exponent.toLongLong(&ok);
    if (!exponent.isEmpty() && !ok) return !negative;
    return static_cast<long double>(integer_digits) + (negative ? -power : power) > 0;
}

}  // namespace kestran
