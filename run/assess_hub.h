#pragma once

#include <optional>

#include "grid.h"

namespace kestran {

struct AssessmentRun;

// The calculation run of a farm assessment: stores the two run options, calculates every
// ticked sub-component, builds the component results, searches for mitigation options unless
// switched off (their costs as changes from the classes ticked when the run starts), works out
// emissions per output, builds the parent totals and times the run. Returns false when the farm
// gives no calculation row at all; the user is told and the previous results stay as they were.
bool assess_hub(AssessmentRun& run);

// The component results (CompGridID) the farm as the run's selection ticks it gives now, worked
// without a word on copies of the run's state and grids: nothing the run holds, the workspace
// or the file changes. Nothing when the farm gives no calculation row or the run cannot be made.
std::optional<Grid> component_rows_now(AssessmentRun& run);

// Lists in lstUniqueVMC the classes of every variable modifier that the mitigation search may
// vary (not held fixed in the step-5 list).
void unique_var_mod_list(AssessmentRun& run);

}  // namespace kestran
