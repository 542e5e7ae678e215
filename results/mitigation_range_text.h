#pragma once

#include <QString>

namespace kestran {

// The mitigation potential of a parent component or of the farm as a share of total emissions,
// from the smallest and the largest potential sum: "0%", "<1%", "2%", "<1%-4%" or "3-5%".
QString potential_text(double smallest, double largest, QChar decimal_separator);

// The cost range from the smallest and the largest cost sum: "" when there is no cost, "1" or
// "1-4".
QString cost_text(double smallest, double largest, QChar decimal_separator);

}  // namespace kestran
