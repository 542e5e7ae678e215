#include "mitigation_range_text.h"

#include "number_text.h"

namespace kestran {
namespace {

struct WholeRange {
    double lo;
    double hi;
    // Ends that round to neighbours or to the same number read as one figure.
    bool narrow() const { return hi - lo <= 1; }
};

WholeRange whole_range(double smallest, double largest) {
    return {round_half_even(smallest, 0), round_half_even(largest, 0)};
}

}  // namespace

QString potential_text(double smallest, double largest, QChar decimal_separator) {
    const WholeRange r = whole_range(smallest, largest);
    const QString percent = QStringLiteral("%");
    const QString below_one = QStringLiteral("<1%");
    if (r.narrow()) {
        if (largest == 0) return QStringLiteral("0%");
        if (smallest < 1) return below_one;
        return format_number(r.lo, decimal_separator) + percent;
    }
    const QString hi = format_number(r.hi, decimal_separator) + percent;
    if (smallest < 1) return below_one + QLatin1Char('-') + hi;
    return format_number(r.lo, decimal_separator) + QLatin1Char('-') + hi;
}

QString cost_text(double smallest, double largest, QChar decimal_separator) {
    const WholeRange r = whole_range(smallest, largest);
    if (r.narrow()) return largest == 0 ? QString() : format_number(r.lo, decimal_separator);
    return format_number(r.lo, decimal_separator) + QLatin1Char('-') +
           format_number(r.hi, decimal_separator);
}

}  // namespace kestran
