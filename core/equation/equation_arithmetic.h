#pragma once

#include <cstdint>

namespace kestran::equation_arithmetic {

// Each step of an evaluation, checked the way the classic desktop runtime checks it: a result
// beyond the double range fails with Overflow, a division by zero with Division by zero (0/0
// with Overflow), and an argument outside the domain with Invalid procedure call or argument.
// All of them throw EquationError.

double add(double l, double r);
double subtract(double l, double r);
double multiply(double l, double r);
double divide(double l, double r);
double power(double base, double exponent);
double square_root(double a);
double natural_log(double a);
double exponential(double a);

// The value rounded to the nearest 32-bit integer, halves to the even neighbour; Overflow when
// the rounded value does not fit.
std::int32_t to_int32(double value);

// Integer quotient truncated toward zero and remainder with the sign of `l`, after both operands
// are rounded by to_int32.
double integer_divide(double l, double r);
double remainder(double l, double r);

}  // namespace kestran::equation_arithmetic
