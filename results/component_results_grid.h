#pragma once

namespace kestran {

struct AssessmentRun;

// One row of CompGridDisplay and of CompGridID per component ID of List8, in List8 order, from
// the component's records in the workspace table `Farm Calcs`: sums per kind of value (CH4 and
// N2O weighted into CO2e by the global-warming potentials), years, impact list, average data
// quality, the classes of the factor rows used, and a label naming the variable classes in
// force. The display grid is then rounded per column; the ID grid keeps the full figures. Both
// grids hold only their header rows before the call; an empty List8 leaves them so.
void build_component_results_grid(AssessmentRun& run);

}  // namespace kestran
