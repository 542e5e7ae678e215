/*
 * Key and text rules for typing quantities on the quantities grid. `grid_key_effect` decides what
 * a key does on a "Data" cell, `is_readable_quantity` checks a cell's text parses as a number, and
 * `is_percentage_unit` tests a data item's units.
 */
#include "quantity_entry.h"

#include "entered_number.h"

namespace kestran {

namespace {

// A carriage return is the Enter key.
constexpr QChar kEnter = QChar(13);

// ASCII only: `QChar::isDigit` would also accept digits of other scripts.
bool is_ascii_digit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

}  // namespace

bool Text2_accepts(const QString& text, QChar typed, QChar decimal_separator) {
    return typed_key_accepted(typed, text, decimal_separator);
}

GridKeyEffect grid_key_effect(const QString& cell_text, QChar typed, QChar decimal_separator) {
    if (typed == kEnter) return GridKeyEffect::OpenEditor;
    if (is_ascii_digit(typed)) return GridKeyEffect::ReplaceAndEdit;
    // With '.' as the separator, typing '.' on "2.5" does nothing.
    if (typed == decimal_separator && !cell_text.contains(decimal_separator))
        return GridKeyEffect::ReplaceAndEdit;
    return GridKeyEffect::Nothing;
}

bool is_readable_quantity(const QString& text, QChar decimal_separator) {
    if (text.isEmpty()) return true;
    QString plain = text;
    plain.replace(decimal_separator, QLatin1Char('.'));
    bool ok = false;
    plain.toDouble(&ok);
    return ok;
}

bool is_percentage_unit(const QString& units) {
    const QString text = units.trimmed();
    return text.contains(QLatin1Char('%')) ||
           text.startsWith(QLatin1String("percent"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("per cent"), Qt::CaseInsensitive);
}

}  // namespace kestran
