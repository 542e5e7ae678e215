#pragma once

namespace kestran {

struct AssessmentRun;

// One row of ParentGridDisplay and ParentGridID per parent component ID of List8, from the
// parent's records in the workspace table `Farm Calcs`, with its mitigation potential and cost
// range over MitiPotGrid; then ParentGridDisplay sorted by tCO2e, largest first, a closing
// "Total" row and the rounding of its display columns. Sets the current farm totals and, on
// the first run after the wizard opened (saved totals -99), the saved totals as well, writing
// them and the result grids into the open assessment file, if any. An empty List8 changes
// nothing.
void build_parent_totals_grid(AssessmentRun& run);

}  // namespace kestran
