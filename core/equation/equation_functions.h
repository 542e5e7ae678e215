#pragma once

#include <QStringView>
#include <cstdint>
#include <optional>

namespace kestran {

// The constants an equation may name. "pi" and "e" keep the figures equations were always
// solved with, not the full constants.
constexpr double kEquationPi = 3.14159265358979;
constexpr double kEquationE = 2.718281828;

enum class EquationFunction : std::uint8_t {
    Abs,
    Atn,
    Cos,
    Sin,
    Tan,
    Sec,
    Cosec,
    Cotan,
    Exp,
    Fix,
    Int,
    Log,
    Log10,
    Log2,
    Logn,
    Sgn,
    Sqr,
    Min,
    Max,
    Mod,
    Random,
    Rand,
    Rnd,
    Arcsin,
    Arccos,
    Arcsec,
    Arccosec,
    Arccotan,
    Sinh,
    Cosh,
    Tanh,
    Sech,
    Cosech,
    Cotanh,
    Arcsinh,
    Arccosh,
    Arctanh,
    Arcsech,
    Arccosech,
    Arccotanh,
    Deg,
    Rad,
};

// The function a lower-case name (without its "(") stands for; nothing for any other name.
std::optional<EquationFunction> equation_function_named(QStringView name);

// The function's value for the first value `a` and the last value `b` inside its brackets.
// With `degrees` the trigonometric functions take and give angles in degrees. Throws
// EquationError for results beyond the double range, divisions by zero and arguments outside
// the domain.
double equation_function_value(EquationFunction function, double a, double b, bool degrees);

// The next number of the program's one uniform generator on [0, 1), in single precision.
float next_random_number();

}  // namespace kestran
