#pragma once

#include <array>
#include <optional>

#include "busy_indicator.h"
#include "co2e.h"
#include "database.h"

namespace kestran {

// The gases of the current [Emissions] row: CO2, CH4, N2O and CO2e weighed with `gwp` (the
// stored CO2e for a source that gives only that); an empty value, or one that holds no number,
// counts 0. Nothing for a row without data (its CO2 the no-data marker).
std::optional<std::array<double, 4>> emission_row_gases(const Recordset& rs, const Gwp& gwp);

// Rebuilds [Emissions_processed] (one row per [Emissions] row of a second-level component: its
// fixed-modifier key and its gases, CO2e weighted with the given global-warming potentials) and
// [Emissions_processed_minmax] (per component and fixed-modifier key, the extremes of each gas
// over the rows that have data), in one transaction. A class counts as variable when its stored
// [Modifier Classes] `Mod Type` is 2, whatever any open wizard shows.
// `busy` shows the wait pointer while it runs.
void rebuild_emissions_processed(Database& db, int ch4_gwp, int n2o_gwp,
                                 BusyIndicator* busy = nullptr);

}  // namespace kestran
