#pragma once

namespace kestran {

struct AssessmentRun;

// One row of MitiGridDisplay and of MitiGridID per mitigation option 1..calc_count, in option
// order, from the option's records in MitiCalcsGrid, read as the workspace table `Miti Calcs`
// written from it stores them: sums per kind of value as for a component, but the years added
// up, the classes of the factor rows used, and the display columns rounded afterwards. With no
// option both grids get one row, holding "0" in the rounded display columns. Both grids hold only
// their header rows before the call.
void build_mitigation_results_grid(AssessmentRun& run);

}  // namespace kestran
