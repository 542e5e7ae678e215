/*
 * Works out the wizard's next step once a report window closes, and repeats the run step for as
 * long as each report asks to calculate again.
 */
#include "report_follow_up.h"

namespace kestran {

ReportFollowUp follow_up_after_report(const ProgramState& state,
                                      const std::function<int()>& ask_miti_calc_options) {
    if (state.rerun_requested != 1) return ReportFollowUp::None;
    if (state.do_not_show_miticalc_options == 1) return ReportFollowUp::RunStep;
    // Only No (7) skips the options step; Yes (6), Cancel (2) or any other value shows it.
    return ask_miti_calc_options() == 7 ? ReportFollowUp::RunStep
                                        : ReportFollowUp::MitigationOptionsStep;
}

ReportFollowUp repeat_run_step(const std::function<ReportFollowUp()>& run_step_with_report) {
    ReportFollowUp follow_up = run_step_with_report();
    while (follow_up == ReportFollowUp::RunStep) follow_up = run_step_with_report();
    return follow_up;
}

}  // namespace kestran
