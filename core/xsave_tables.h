#pragma once

#include <QString>

namespace kestran {

// The suffix of the farm assessment tables that `xsave_scenario` selects: none for a farm
// assessment file, " Baseline" or " Future" for a scenario of a policy project. Any other value
// throws std::out_of_range.
QString xsave_suffix(int xsave_scenario);

}  // namespace kestran
