#pragma once

#include "policy_calc_rows.h"

namespace kestran {

class RunCoreData;
struct PolicyEvaluator;
struct PolicyRun;

// `PolicyCentral.calc_policy_impact`: the baseline and the future pass over every variation
// row and component of `List5`, then the three result grids. Calculations that cannot be
// evaluated as written are named in one "Missing data" message after the run and kept with the
// grids (`PolicyProject::calculations_left_out`). Ignored while a run is going on (it yields to
// the event loop). False when a data cell holds a number beyond the range the run can hold, or
// the core database cannot be read; the result grids then stay as they were, the message says
// why and `run.refusal` keeps it.
bool calc_policy_impact(PolicyRun& run);

// `PolicyCentral.generate_calc_combos`: one pass (1 baseline over `CompGridID`, 2 future over
// `CompGridID_Future`), its rows in variation-row order. Empty data cells of the pass's columns
// become "0" first when the component grid holds a component of `List5`. `progress_start` is
// the progress bar's value before the pass.
PolicyCalcRows generate_calc_combos(PolicyRun& run, PolicyEvaluator& evaluator, int pass,
                                    int progress_start);

}  // namespace kestran
