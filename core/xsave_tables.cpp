#include "xsave_tables.h"

#include <cmath>
#include <stdexcept>

#include "number_text.h"

namespace kestran {

QString xsave_suffix(int xsave_scenario) {
    switch (xsave_scenario) {
        case 0:
            return {};
        case 1:
            return QStringLiteral(" Baseline");
        case 2:
            return QStringLiteral(" Future");
    }
    throw std::out_of_range("xsave_scenario is neither 0, 1 nor 2");
}

std::optional<int> stored_cell_index(const QVariant& value, int low, int high) {
    std::optional<double> number;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        number = value.toDouble();
    else if (!value.isNull())
        number = parse_one_reading(value.toString());
    if (!number || !(*number >= low && *number <= high) || *number != std::floor(*number))
        return std::nullopt;
    return static_cast<int>(*number);
}

}  // namespace kestran
