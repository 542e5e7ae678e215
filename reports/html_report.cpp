#include "html_report.h"

namespace kestran {

bool show_farm_report(ProgramState& state, const FarmReportGrids& grids, ListModel& Imp_List,
                      const QString& program_folder, PageWriter& page, DialogService& dialogs,
                      const HtmlReportActions& actions) {
    if (actions.sum_carbon2) actions.sum_carbon2();
    if (!write_farm_report_pages(page, grids, state, Imp_List, program_folder, actions.progress)) {
        dialogs.MsgBox(page.error(), msgbox::OKOnly + msgbox::Critical,
                       QStringLiteral("Save Error"));
        return false;
    }
    if (actions.hide_progress_page) actions.hide_progress_page();
    actions.show_report_window();
    return true;
}

ReportFollowUp html_report(ProgramState& state, const FarmReportGrids& grids, ListModel& Imp_List,
                           const QString& program_folder, PageWriter& page, DialogService& dialogs,
                           const HtmlReportActions& actions) {
    if (!show_farm_report(state, grids, Imp_List, program_folder, page, dialogs, actions))
        return ReportFollowUp::None;
    const ReportFollowUp follow_up = follow_up_after_report(state, actions.ask_miti_calc_options);
    if (follow_up != ReportFollowUp::None && actions.mark_rerun_pending)
        actions.mark_rerun_pending();
    return follow_up;
}

}  // namespace kestran
