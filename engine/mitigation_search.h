#pragma once

#include <QStringList>

namespace kestran {

struct AssessmentRun;
struct RunContext;

// Empties the three grids the search fills (options shown, their IDs, their calculations) to
// their header rows.
void set_up_option_grids(RunContext& ctx);
// Empties every grid of the search's results to its header row: those three, the ranking, the
// per-class grids, the summary of the options pages and the quantities' potentials.
void set_up_mitigation_grids(RunContext& ctx);

// Tries every combination of the alternative classes of each included component's variable
// modifiers, keeping its fixed ones, recalculates the component per combination and numbers the
// combinations that give rows as mitigation options in MitiGridDisplay, MitiGridID and
// MitiCalcsGrid. Returns the names of the components managed by more modifiers than the search
// can combine, which it leaves out.
QStringList search_mitigation_options(AssessmentRun& run);

// Ranks the mitigation options in MitiPotGrid by their share of the farm's emissions. An empty
// component ID of an option is set to "0" first.
void build_miti_pot_grid(AssessmentRun& run);
// Sets the empty component IDs of MitiGridID to "0", as build_miti_pot_grid does, so that work
// done beside it reads the IDs it leaves.
void zero_empty_option_components(RunContext& ctx);

}  // namespace kestran
