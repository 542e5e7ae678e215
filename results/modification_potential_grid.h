#pragma once

namespace kestran {

struct AssessmentRun;
class Grid;

// Rebuilds ModPotGrid: per modifier class of ModMitiGridID, what its components would emit if
// that one class replaced the current class of its modifier (from the workspace tables
// `Farm Results` and `Mitigation Options`), against their current emissions and the farm's
// total, with the lowest impact per category before and after and the net change; sorted by
// the share of total emissions, ascending. A component whose changed classes were never tried
// counts as unchanged.
void build_modification_potential_grid(AssessmentRun& run);
// The same from the grids the two tables are written from (CompGridID with CompGridDisplay,
// MitiGridID with MitiGridDisplay, row for row), without reading the tables back: the run builds
// it while the writer is still writing them.
void build_modification_potential_grid(AssessmentRun& run, const Grid& component_ids,
                                       const Grid& component_display, const Grid& option_ids,
                                       const Grid& option_display);

}  // namespace kestran
