#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kestran {

// The factor names the calculations put values in for, in the order they put them in. "Amount"
// names no factor any calculation can look up, so it is always put in as nothing.
const QStringList& equation_factor_names();

// Why the evaluator cannot read an equation as stored in [Calculations].`Equation` (data items as
// "~ID~", factor names, numbers written with "."), in words that complete "the equation cannot
// be evaluated: ..."; nothing when it can. The equation is read as a calculation reads it, with
// a trial value in place of every data item and factor, and refused when a reference is not
// closed or names no data item, when it holds a character the evaluator passes over other than
// blanks and tabs (a Cyrillic "е" that looks like "e", "²", a fullwidth digit, the minus sign
// U+2212: read as if it were not there), named with its place, when a data item, a factor or a
// number would run into its neighbour (two figures read as one), when two values stand apart with
// no operator between them outside a function's brackets (the evaluator would leave the second
// out), when the evaluator would multiply a value by the constant e without a written operator
// ("1e-5" reads 1 times e minus 5: there is no exponent notation), when a comma stands outside a
// function's brackets or a function holds more than two values (both leave a value out the same
// way), or when the evaluator itself refuses it: brackets that do not pair up, a name or function
// it does not know, an operator without a value on both sides. Failures that depend on the values
// (a division by zero, say) are no fault of the equation. An empty equation has no fault: it stands
// for a calculation without tokens.
std::optional<QString> equation_fault(const QString& equation);

}  // namespace kestran
