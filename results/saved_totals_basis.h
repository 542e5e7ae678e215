#pragma once

#include <QString>
#include <optional>

#include "co2e.h"
#include "grid.h"
#include "program_state.h"

namespace kestran {

// A farm file keeps its totals but not the warming potentials they were worked with. The
// "Emissions (prior to mitigation)" figure may stand beside a new total only when both were
// worked with the same potentials, so the program works them out from the file as it is on
// disk: any instance, or a copy over the file, may have written its totals since this session
// last did, so nothing a session remembers of the file decides.

// The potentials of the saved totals of the open file (`saved_total_emissions` as read from
// it), with `CompGridID` the component grid saved beside them: the potentials in force now when
// its components' gases, weighed with them as a run weighs them, add up to its saved emissions
// total; nothing when they do not (the total was worked with other potentials) or when the file
// keeps no component grid to tell.
std::optional<Gwp> saved_totals_gwp(const ProgramState& state, const Grid& CompGridID);

}  // namespace kestran
