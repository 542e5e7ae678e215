#pragma once

#include "carbon_charts.h"
#include "program_state.h"
#include "run_context.h"
#include "tree_model.h"

namespace kestran {

// Where a run of the wizard ends: the farm report written from the result grids and shown
// modally. The call returns once the report window has closed. Its mitigation basket may re-tick
// class nodes of TreeView3 (by code: no check rule runs) and set `state.rerun_requested` to 1;
// the wizard then handles the re-run.
class ReportDisplay {
  public:
    virtual ~ReportDisplay() = default;
    virtual void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts& charts,
                             TreeModel& TreeView3) = 0;
};

}  // namespace kestran
