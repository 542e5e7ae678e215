#pragma once

#include <QString>

namespace kestran {

class Grid;
class SettingsStore;

// `load_norm_factors_from_settings`: the user's default normalisation factors replace the whole
// grid: the headers "Select", "Title", "Value (tCO2e)", then one unticked row per factor of the
// settings, its value read with either decimal mark and shown with `decimal_separator`; a value
// that reads as no number is shown as stored. A count that does not read as a number counts 0. The current cell is left in column 2 of the last row.
void load_norm_factors_from_settings(Grid& grid, const SettingsStore& settings,
                                     const QString& decimal_separator);

}  // namespace kestran
