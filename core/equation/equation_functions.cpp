#include "equation_functions.h"

#include <QtGlobal>
#include <array>
#include <cmath>
#include <random>
#include <utility>

#include "equation_arithmetic.h"

namespace kestran {
namespace {

using namespace equation_arithmetic;
using F = EquationFunction;

constexpr double kRadiansPerDegree = kEquationPi / 180;  // 0.017453292519943278
constexpr double kDegreesPerRadian = 180 / kEquationPi;  // 57.29577951308238

constexpr std::array<std::pair<const char16_t*, F>, 44> kNames{{
    {u"abs", F::Abs},
    {u"atn", F::Atn},
    {u"arctan", F::Atn},
    {u"cos", F::Cos},
    {u"sin", F::Sin},
    {u"tan", F::Tan},
    {u"sec", F::Sec},
    {u"cosec", F::Cosec},
    {u"cotan", F::Cotan},
    {u"exp", F::Exp},
    {u"fix", F::Fix},
    {u"int", F::Int},
    {u"log", F::Log},
    {u"ln", F::Log},
    {u"log10", F::Log10},
    {u"log2", F::Log2},
    {u"logn", F::Logn},
    {u"sgn", F::Sgn},
    {u"sqr", F::Sqr},
    {u"min", F::Min},
    {u"max", F::Max},
    {u"mod", F::Mod},
    {u"random", F::Random},
    {u"rand", F::Rand},
    {u"rnd", F::Rnd},
    {u"arcsin", F::Arcsin},
    {u"arccos", F::Arccos},
    {u"arcsec", F::Arcsec},
    {u"arccosec", F::Arccosec},
    {u"arccotan", F::Arccotan},
    {u"sinh", F::Sinh},
    {u"cosh", F::Cosh},
    {u"tanh", F::Tanh},
    {u"sech", F::Sech},
    {u"cosech", F::Cosech},
    {u"cotanh", F::Cotanh},
    {u"arcsinh", F::Arcsinh},
    {u"arccosh", F::Arccosh},
    {u"arctanh", F::Arctanh},
    {u"arcsech", F::Arcsech},
    {u"arccosech", F::Arccosech},
    {u"arccotanh", F::Arccotanh},
    {u"deg", F::Deg},
    {u"rad", F::Rad},
}};

double sign(double a) { return a > 0 ? 1 : (a < 0 ? -1 : 0); }

double right_angle() { return 2 * std::atan(1.0); }

// Radians in, radians out, whatever the mode: the mode applies around these.
double inverse_trigonometric(F function, double a) {
    switch (function) {
        case F::Atn:
            return std::atan(a);
        case F::Arcsin:
            return std::atan(divide(a, square_root(subtract(1, multiply(a, a)))));
        case F::Arccos:
            return std::atan(divide(-a, square_root(subtract(1, multiply(a, a))))) + right_angle();
        // arcsec a is arccos(1/a), arccosec a is arcsin(1/a), and arccotan a is the right angle
        // less arctan a, written with the same arctangent forms as arcsin and arccos.
        case F::Arcsec:
            return std::atan(divide(-sign(a), square_root(subtract(multiply(a, a), 1)))) +
                   right_angle();
        case F::Arccosec:
            return std::atan(divide(sign(a), square_root(subtract(multiply(a, a), 1))));
        case F::Arccotan:
        default:
            return right_angle() - std::atan(a);
    }
}

double trigonometric(F function, double x) {
    switch (function) {
        case F::Cos:
            return std::cos(x);
        case F::Sin:
            return std::sin(x);
        case F::Tan:
            return std::tan(x);
        case F::Sec:
            return divide(1, std::cos(x));
        case F::Cosec:
            return divide(1, std::sin(x));
        case F::Cotan:
        default:
            return divide(1, std::tan(x));
    }
}

double hyperbolic(F function, double a) {
    const double up = exponential(a);
    const double down = exponential(-a);
    switch (function) {
        case F::Sinh:
            return subtract(up, down) / 2;
        case F::Cosh:
            return add(up, down) / 2;
        case F::Tanh:
            return divide(subtract(up, down), add(down, up));
        case F::Sech:
            return divide(2, add(down, up));
        case F::Cosech:
            return divide(2, subtract(up, down));
        case F::Cotanh:
        default:
            return divide(add(up, down), subtract(up, down));
    }
}

double inverse_hyperbolic(F function, double a) {
    switch (function) {
        case F::Arcsinh:
            return natural_log(add(square_root(add(multiply(a, a), 1)), a));
        case F::Arccosh:
            return natural_log(add(square_root(subtract(multiply(a, a), 1)), a));
        case F::Arctanh:
            return natural_log(divide(add(a, 1), subtract(1, a))) / 2;
        case F::Arcsech:
            return natural_log(divide(add(square_root(subtract(1, multiply(a, a))), 1), a));
        case F::Arccosech:
            return natural_log(divide(add(sign(a) * square_root(add(multiply(a, a), 1)), 1), a));
        case F::Arccotanh:
        default:
            return natural_log(divide(add(a, 1), subtract(a, 1))) / 2;
    }
}

}  // namespace

std::optional<EquationFunction> equation_function_named(QStringView name) {
    for (const auto& [text, function] : kNames)
        if (name == QStringView(text)) return function;
    return std::nullopt;
}

float next_random_number() {
    // One generator for the whole program, left at its default state, so every run draws the
    // same sequence and successive evaluators continue it rather than restart it.
    thread_local std::mt19937 generator;
    // The top 24 bits make a float on [0, 1) exactly; a float division could round up to 1.
    return static_cast<float>(generator() >> 8) / 16777216.0f;
}

double equation_function_value(EquationFunction function, double a, double b, bool degrees) {
    switch (function) {
        case F::Atn:
        case F::Arcsin:
        case F::Arccos:
        case F::Arcsec:
        case F::Arccosec:
        case F::Arccotan: {
            const double angle = inverse_trigonometric(function, a);
            return degrees ? multiply(angle, kDegreesPerRadian) : angle;
        }
        case F::Cos:
        case F::Sin:
        case F::Tan:
        case F::Sec:
        case F::Cosec:
        case F::Cotan:
            return trigonometric(function, degrees ? a * kRadiansPerDegree : a);
        case F::Sinh:
        case F::Cosh:
        case F::Tanh:
        case F::Sech:
        case F::Cosech:
        case F::Cotanh:
            return hyperbolic(function, a);
        case F::Arcsinh:
        case F::Arccosh:
        case F::Arctanh:
        case F::Arcsech:
        case F::Arccosech:
        case F::Arccotanh:
            return inverse_hyperbolic(function, a);
        case F::Abs:
            return std::fabs(a);
        case F::Exp:
            return exponential(a);
        case F::Fix:
            return std::trunc(a);
        case F::Int:
            return std::floor(a);
        case F::Log:
            return natural_log(a);
        case F::Log10:
            return divide(natural_log(a), std::log(10.0));
        case F::Log2:
            return divide(natural_log(a), std::log(2.0));
        case F::Logn:
            return divide(natural_log(a), natural_log(b));
        case F::Sgn:
            return sign(a);
        case F::Sqr:
            return square_root(a);
        case F::Min:
            return a < b ? a : b;
        case F::Max:
            return a > b ? a : b;
        case F::Mod:
            return remainder(a, b);
        case F::Random:
            return add(a, multiply(next_random_number(), subtract(b, a)));
        case F::Rand:
            return std::floor(multiply(next_random_number(), a));
        case F::Rnd:
            // The argument takes no part: the function gives the next number like the constant.
            return next_random_number();
        case F::Deg:
            return multiply(a, kDegreesPerRadian);
        case F::Rad:
            return a * kRadiansPerDegree;
    }
    Q_UNREACHABLE();
}

}  // namespace kestran
