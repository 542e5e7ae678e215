#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "equation/cls_equation.h"

// The first byte picks the decimal separator and the angle mode, the rest is the equation as
// UTF-8. Solving may end normally or throw EquationError with one of the three numbers a caller
// can be given; anything else aborts, and the sanitizers report memory errors and undefined
// behaviour.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t mode = data[0];
    kestran::clsEquation equation((mode & 1) ? QLatin1Char(',') : QLatin1Char('.'));
    equation.Degrees((mode & 2) != 0);
    equation.Equation(QString::fromUtf8(reinterpret_cast<const char*>(data + 1),
                                        static_cast<qsizetype>(size - 1)));
    try {
        equation.Solve();
        equation.Solution();
    } catch (const kestran::EquationError& error) {
        using namespace kestran::equation_errors;
        const int n = error.number();
        if (n != kInvalidArgument && n != kUndefinedVariable && n != kInvalidEquation) std::abort();
    }
    return 0;
}
