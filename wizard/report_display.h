#pragma once

#include "carbon_charts.h"
#include "html_report.h"
#include "program_state.h"
#include "run_context.h"
#include "run_progress.h"
#include "tree_model.h"

namespace kestran {

// Where a run of the wizard ends: the farm report written from the result grids and shown
// modally. The call returns once the report window has closed. Its mitigation basket may re-tick
// class nodes of TreeView3 (by code: no check rule runs) and set `state.rerun_requested` to 1;
// the wizard then handles the re-run, asking its question through `ask_miti_calc_options`.
class ReportDisplay {
  public:
    virtual ~ReportDisplay() = default;
    // `progress` is the wizard's progress page, still shown while the pages are written.
    virtual void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts& charts,
                             TreeModel& TreeView3, RunProgress& progress) = 0;
    // The message dialog's question whether to change the mitigation calculation options, with
    // its "Do not show this dialog again": 6 Yes, 7 No, 0 closed without an answer.
    virtual int ask_miti_calc_options() = 0;
};

// The progress page's part in the report: `ProgressBar_Rep2` runs to 4 as the pages are written,
// and the page `Frame2` is hidden once they are, before the report window shows.
void show_report_progress(RunProgress& progress, HtmlReportActions& actions);

}  // namespace kestran
