#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace kestran {

class Recordset;

// A value read as a whole number the way the classic conversion reads it: a number or number
// text, rounded half to even. Nothing for an empty value or text that is no number.
std::optional<long long> whole_number(const QVariant& value);

// A stored value as a finite number: numbers, and number text with one reading. NULL, a BLOB,
// other text (among it "1,000", a thousand or one), NaN and the infinities read as nothing.
std::optional<double> finite_stored_number(const QVariant& value);

// A stored value as a message shows it: "empty", a figure as written, a text in quotes; a text
// that would not print as it stands (control characters, a NUL among them) or a blob is
// described rather than copied in.
QString stored_value_shown(const QVariant& value);

// A whole-number field of the current row.
std::optional<long long> whole_field(const Recordset& rs, const QString& field);

// An ID handed over loosely, as a number, number text or the empty text (which counts as 0).
// Text that is no number is a caller's fault and throws std::invalid_argument.
long long loose_id(const QVariant& value);

}  // namespace kestran
