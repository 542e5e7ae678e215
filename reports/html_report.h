#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "farm_report.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"
#include "report_follow_up.h"

namespace kestran {

// What the report of a run needs of the wizard and of the report window.
struct HtmlReportActions {
    std::function<void()> sum_carbon2;  // fills the wizard's hidden charts from the parent grid
    ReportProgress progress;            // `ProgressBar_Rep2`, which runs to 4
    std::function<void()> hide_progress_page;  // the wizard's progress page `Frame2`
    // Report1 on report1.htm, modal: returns when the user has closed it.
    std::function<void()> show_report_window;
    // The message dialog's question whether to change the mitigation calculation options:
    // 6 Yes, 7 No, 2 Cancel.
    std::function<int()> ask_miti_calc_options;
    // After Apply: the wizard's pending run kind becomes 2 (with mitigation) and the wizard is
    // marked as changed.
    std::function<void()> mark_rerun_pending;
};

// Writes the six report pages and the five chart pages into `program_folder` and shows the
// report window. A page that cannot be written is named in a message and the window is not
// shown: false.
bool show_farm_report(ProgramState& state, const FarmReportGrids& grids, ListModel& Imp_List,
                      const QString& program_folder, PageWriter& page, DialogService& dialogs,
                      const HtmlReportActions& actions);

// The last step of a farm assessment run: writes the six report pages and the five chart pages
// into `program_folder`, shows the report window and, when its basket's Apply asked for a new
// calculation, tells the caller what comes next: the run step (calculate again, which reports
// again) or the mitigation options step. The caller loops on the answer, so repeated Apply
// never nests one report inside the next. A page that cannot be written is named in a message;
// the window is then not shown and nothing follows.
ReportFollowUp html_report(ProgramState& state, const FarmReportGrids& grids, ListModel& Imp_List,
                           const QString& program_folder, PageWriter& page, DialogService& dialogs,
                           const HtmlReportActions& actions);

}  // namespace kestran
