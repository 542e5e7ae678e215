#include "xsave_tables.h"

#include <stdexcept>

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

}  // namespace kestran
