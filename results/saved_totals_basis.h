#pragma once

#include <QString>
#include <optional>

#include "co2e.h"
#include "grid.h"
#include "program_state.h"

namespace kestran {

// A farm file keeps its totals but not the warming potentials they were worked with. The
// "Emissions (prior to mitigation)" figure may stand beside a new total only when both were
// worked with the same potentials, so the program works out the saved totals' potentials from
// what it knows.

// Notes that the totals just written into `path` (table set `scenario`) were worked with `gwp`;
// nothing forgets an earlier note, the file now holding totals of unknown potentials.
void record_saved_totals_gwp(ProgramState& state, const QString& path, int scenario,
                             std::optional<Gwp> gwp);

// The potentials of the saved totals of the open file (`current_assessment_path`,
// `xsave_scenario`, `saved_total_emissions`), with `CompGridID` the component grid saved beside
// them. What this session wrote into the file decides first. Otherwise the file decides: the
// potentials in force now when its components' gases, weighed with them as a run weighs them,
// add up to its saved emissions total; nothing when they do not (the total was worked with other
// potentials) or when the file keeps no component grid to tell.
std::optional<Gwp> saved_totals_gwp(const ProgramState& state, const Grid& CompGridID);

}  // namespace kestran
