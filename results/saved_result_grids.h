#pragma once

#include "program_state.h"
#include "run_context.h"

namespace kestran {

// The results kept in the open assessment file (`current_assessment_path`), in the table set
// that `xsave_scenario` selects. Each write lands whole or not at all; failures throw
// DatabaseError.

// Replaces the totals row of `XSave Results` with the farm's emissions and sequestration.
void save_xsave_results(const ProgramState& state, double emissions, double sequestration);

// Replaces the content of `XSave Results Data` with every cell of the six stored result grids,
// header rows and empty cells included. A file written before that table existed gets it.
void save_xsave_results_data(const ProgramState& state, const RunContext& ctx);

}  // namespace kestran
