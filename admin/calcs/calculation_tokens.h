#pragma once

#include <QString>
#include <map>
#include <optional>
#include <vector>

#include "database.h"
#include "grid.h"

namespace kestran {

// One row of [Calculations Details]: a token of a calculation's equation.
struct CalculationToken {
    QString data_process;  // the display text as saved; a value token's own text
    long long dp_id = 0;
    int type = 0;
};

// Every token of one calculation, read in one query and put in `Sequence` order (rows sharing a
// number keep their stored order), so gaps and repeats in the numbering lose no token.
std::vector<CalculationToken> read_calculation_tokens(Database& db, long long calc_id);

// Every token of every calculation in one query, by `Calc ID`, each in `Sequence` order.
std::map<long long, std::vector<CalculationToken>> read_all_calculation_tokens(Database& db);

// What Save makes of the equation grid (columns: display text, DP ID, Type): the tokens in grid
// order and the equation text. Rows holding nothing are left out; the first row whose Type is
// not 1..4 or whose DP ID is not a whole number, or that is a value `value_fault` refuses, stops
// the composition and is named by `incomplete_row` (0 when every row is whole), with the value's
// fault in `value_fault`.
struct ComposedEquation {
    std::vector<CalculationToken> tokens;
    QString equation;
    int incomplete_row = 0;
    std::optional<QString> value_fault;
};
ComposedEquation compose_equation(const Grid& grid, QChar decimal_separator);

// A value token's text as stored: a number as a user types one (digits, a sign, marks) is read
// by the rule every number typed in follows (`read_entered_number`, the machine's decimal mark
// `decimal_separator`, the other mark parting groups of three) and stored with "." as its decimal
// mark and no group separator, as the engine writes numbers into equations; any other text is
// kept as typed.
QString stored_value_text(const QString& typed, QChar decimal_separator);

// Why a typed value cannot stand in an equation, in words that complete "Row N of the equation
// ...": an empty value (Enter in an empty box), which would leave the equation empty or short of
// a value, a number as a user types one that the rule does not read ("0.5" where the mark is
// ","), or, where the mark is not ".", a longer value holding "." ("*1.000"), which the equation
// would read otherwise than the rule reads the same number in a row of its own. Nothing when it
// can.
std::optional<QString> value_fault(const QString& typed, QChar decimal_separator);

// A stored value token's text as the editor shows it: a stored number with the machine's decimal
// mark, so that Save reads it back as the same number; any other text as stored.
QString shown_value_text(const QString& stored, QChar decimal_separator);

// Replaces the calculation's tokens (numbered 1..n) and sets its `Equation`, and its `Calc Type`
// when one is given, in one transaction: a failure leaves them as they were and throws
// DatabaseError. False, writing nothing, when the calculation has no [Calculations] row (its
// tokens would be left without one).
bool store_equation(Database& db, long long calc_id, const ComposedEquation& equation,
                    std::optional<long long> calc_type = std::nullopt);

}  // namespace kestran
