#pragma once

#include <QString>
#include <array>
#include <optional>

namespace kestran {

struct ProgramState;

// Replaces every data reference "~ID~" of an equation by the farm's quantity for that data
// item, left to right, after making each "," that separates a function's values ";". Nothing
// when a "~" is left unclosed or an ID is no whole number from 0 to 600: such an equation cannot
// be evaluated as written.
std::optional<QString> substitute_data_values(const QString& equation, const ProgramState& state);

// The same over a caller's own quantities (data item IDs 0..600), written with `separator`.
std::optional<QString> substitute_data_values(const QString& equation,
                                              const std::array<double, 601>& data_values,
                                              QChar separator);

// Whether an equation with its quantities put in stands for the no-value marker -99 alone (a
// quantity of -99 on its own, bracketed or not): such a calculation has no value to give.
bool is_no_value_equation(const QString& text, QChar decimal_separator);

// Replaces every occurrence of a factor name by the value, in the caller's text, and returns
// the new text; "-99" and the text unchanged when the name does not occur or the value is
// the no-data marker -99999. Numbers go in without exponent and negatives in brackets.
QString substitute_source_value(QString& equation, const QString& name, double value,
                                QChar decimal_separator);

}  // namespace kestran
