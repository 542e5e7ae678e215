#pragma once

namespace kestran {

struct AssessmentRun;
class WorkspaceWriter;

// Each writer replaces the whole content of one workspace table with the data rows of its
// grid(s), in grid order, in one transaction: a failure (the workspace missing, an ID cell that
// is no number) throws and leaves the table as it was. An empty impact-category cell is set to
// "0" in the grid before it is stored.

// `Farm Calcs` from FarmCalsGrid.
void save_farm_calcs(AssessmentRun& run);
// `Farm Results` from CompGridID and CompGridDisplay.
void save_farm_results(AssessmentRun& run);
// `Miti Calcs` from MitiCalcsGrid.
void save_miti_calcs(AssessmentRun& run);
// `Mitigation Options` from MitiGridID and MitiGridDisplay.
void save_mitigation_options(AssessmentRun& run);

// The same two written by `writer` on its thread while the run goes on; a failure is thrown by
// writer.finish(). Their grids must stay unchanged until then.
void save_miti_calcs(AssessmentRun& run, WorkspaceWriter& writer);
void save_mitigation_options(AssessmentRun& run, WorkspaceWriter& writer);

}  // namespace kestran
