#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "equation_functions.h"

namespace kestran {

enum class EquationTokenKind : std::uint8_t {
    Number,      // `value` holds it
    BadNumber,   // number characters that do not read as one number
    HugeNumber,  // a number beyond the double range
    Name,        // a variable, named by `text`
    Pi,
    E,
    Rnd,
    Function,  // `text` is the name before the "(", `function` what it stands for
    Open,
    Close,
    Operator,  // `op`: + - * / \ % ^, or ~ for the unary minus
};

struct EquationToken {
    EquationTokenKind kind = EquationTokenKind::Number;
    // Tokens are evaluated from the highest priority down; 0 and below are never evaluated by
    // themselves.
    int priority = 0;
    double value = 0;
    char16_t op = 0;
    std::optional<EquationFunction> function;
    QString text;
    // Where in the text read the token begins; an implied operator stands where the letter or
    // bracket that implies it does.
    qsizetype at = 0;
    // A "*" the text does not write: a number followed by a letter or "(" is multiplied by it,
    // as 2pi is 2 x pi.
    bool implied = false;
};

// What the text holds that its tokens no longer show.
struct EquationTextNotes {
    // A comma that separates no function's values: at the outer level or in plain brackets,
    // where it only splits one value from the next and the evaluator takes one of them.
    bool comma_outside_function = false;
    // A number or name that goes on across a character the evaluator passes over, as "2 3" reads
    // 23 and "p i" reads pi: two values written apart that the evaluator takes as one.
    bool joined_across_gap = false;
    // A separator with no value before or after it ("max(1,,2)", "max(,1)", "max(1,)"): one of
    // the values written is missing, and the function takes what stands beside the gap.
    bool empty_value = false;
};

// Whether the tokens leave the character out, as they do spaces: a character of lower-cased
// equation text that is no letter a to z or "_", no digit, no "." or `decimal_separator`, and none
// of ( ) * / \ + - ^ % ; and ",". A number or name goes on across it.
bool equation_passes_over(QChar c, QChar decimal_separator);

// The text with every " mod " made the remainder operator "%", as the evaluator reads it.
// `read_from`, when given, takes for each character of the result the position in `text` of the
// character it stands for.
QString with_mod_as_operator(const QString& text, std::vector<qsizetype>* read_from = nullptr);

// Splits lower-cased equation text into tokens with their priorities. Every pair of brackets
// lifts what it holds 7 priorities above the operators around it. Number characters are the
// digits, "." and `decimal_separator`; ";", and a comma that is not the decimal separator,
// separate the values of a function. Throws EquationError: Unbalanced parenthesis when the
// brackets do not close to level 0, Overflow when the text, the token count or the bracket depth
// is beyond the 16-bit positions and priorities evaluation works with. `notes`, when given, takes
// what the tokens do not show.

void tokenize_equation(const QString& text, QChar decimal_separator,
                       std::vector<EquationToken>& tokens, EquationTextNotes* notes = nullptr);

}  // namespace kestran
