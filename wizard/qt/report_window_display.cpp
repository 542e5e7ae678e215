/*
 * Shows the wizard's farm report. `html_report` works out the result grids and sets up the
 * progress callbacks. It then hands `show_farm_report` a callback that opens the report window
 * `Report1` modally over `parent_`, and the pages are written through a local `PageWriter`. The
 * constructor only keeps the references and values that window needs.
 */
#include "report_window_display.h"

#include "html_report.h"
#include "page_writer.h"
#include "report_window.h"

namespace kestran {

ReportWindowDisplay::ReportWindowDisplay(ReportZoom& zoom, SettingsStore& settings,
                                         DialogService& dialogs, QString program_folder,
                                         std::function<int()> ask_miti_calc_options,
                                         QWidget* parent)
    : zoom_(zoom),
      settings_(settings),
      dialogs_(dialogs),
      program_folder_(std::move(program_folder)),
      ask_miti_calc_options_(std::move(ask_miti_calc_options)),
      parent_(parent) {}

void ReportWindowDisplay::html_report(ProgramState& state, RunContext& ctx, const CarbonCharts&,
                                      TreeModel& TreeView3, RunProgress& progress) {
    // Worked out once before the callback is built, so that the report pages and the report window
    // use the same grids.
    const FarmReportGrids grids = farm_report_grids(ctx);
    HtmlReportActions actions;
    show_report_progress(progress, actions);
    // Captures this call's locals by reference, so it may only run while `html_report` is still on
    // the stack.
    actions.show_report_window = [&] {
        Report1 window(
            ReportWindowInputs{
                state, zoom_, settings_, dialogs_, grids, TreeView3, program_folder_, {}},
            parent_);
        // `exec` blocks until the window closes, so the window and its inputs live in this frame.
        window.exec();
    };
    PageWriter page;
    show_farm_report(state, grids, ctx.impacts.Imp_List, program_folder_, page, dialogs_, actions);
}

}  // namespace kestran
