#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace kestran {

// The suffix of the farm assessment tables that `xsave_scenario` selects: none for a farm
// assessment file, " Baseline" or " Future" for a scenario of a policy project. Any other value
// throws std::out_of_range.
QString xsave_suffix(int xsave_scenario);

// The highest row or column a stored result cell (`GRow`, `GCol`) may have.
constexpr int kMostStoredCellIndex = 10'000'000;

// A stored result cell's grid number, row or column (`GID`, `GRow`, `GCol`) as the field holds
// it: a whole number from `low` to `high`. Nothing for text without one reading as a number
// (`parse_one_reading`: "1.000" may be 1 or 1000), a fraction, an empty field or a number out of
// range: read leniently such a position would land on row 0 or wrap round to another grid. Every
// reader of the stored cells takes positions by this rule.
std::optional<int> stored_cell_index(const QVariant& value, int low, int high);

}  // namespace kestran
