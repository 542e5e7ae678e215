#include "equation_arithmetic.h"

#include <cmath>
#include <limits>

#include "equation_error.h"

namespace kestran::equation_arithmetic {
namespace {

using namespace equation_errors;

double finite(double value) {
    if (!std::isfinite(value)) throw equation_error(kOverflow);
    return value;
}

}  // namespace

double add(double l, double r) { return finite(l + r); }

double subtract(double l, double r) { return finite(l - r); }

double multiply(double l, double r) { return finite(l * r); }

double divide(double l, double r) {
    if (r == 0) throw equation_error(l == 0 ? kOverflow : kDivisionByZero);
    return finite(l / r);
}

double power(double base, double exponent) {
    if (base < 0 && std::trunc(exponent) != exponent) throw equation_error(kInvalidArgument);
    // Zero to a negative power is 1 / 0.
    if (base == 0 && exponent < 0) throw equation_error(kDivisionByZero);
    return finite(std::pow(base, exponent));
}

double square_root(double a) {
    if (a < 0) throw equation_error(kInvalidArgument);
    return std::sqrt(a);
}

double natural_log(double a) {
    if (a <= 0) throw equation_error(kInvalidArgument);
    return std::log(a);
}

double exponential(double a) { return finite(std::exp(a)); }

std::int32_t to_int32(double value) {
    // The integer conversion works on the binary value (0.5000000000000001 becomes 1), so the
    // decimal rounding used for figures does not serve here. The rounding mode is never changed
    // from the default, to nearest with ties to even.
    const double rounded = std::nearbyint(value);
    if (rounded < std::numeric_limits<std::int32_t>::min() ||
        rounded > std::numeric_limits<std::int32_t>::max())
        throw equation_error(kOverflow);
    return static_cast<std::int32_t>(rounded);
}

double integer_divide(double l, double r) {
    const std::int64_t dividend = to_int32(l);
    const std::int64_t divisor = to_int32(r);
    if (divisor == 0) throw equation_error(kDivisionByZero);
    // Computed in 64 bits: the smallest 32-bit integer divided by -1 does not fit in 32.
    const std::int64_t quotient = dividend / divisor;
    if (quotient > std::numeric_limits<std::int32_t>::max()) throw equation_error(kOverflow);
    return static_cast<double>(quotient);
}

double remainder(double l, double r) {
    const std::int64_t dividend = to_int32(l);
    const std::int64_t divisor = to_int32(r);
    if (divisor == 0) throw equation_error(kDivisionByZero);
    return static_cast<double>(dividend % divisor);
}

}  // namespace kestran::equation_arithmetic
