#pragma once

#include <functional>

#include "program_state.h"

namespace kestran {

// What the wizard does once the report window has closed. The caller loops on it (a new run
// writes the report again) rather than nesting one report inside the next.
enum class ReportFollowUp {
    None,                   // the window was closed without Apply
    RunStep,                // calculate again with mitigation at once
    MitigationOptionsStep,  // show the mitigation options step so the user can change them
};

// With the basket's Apply (`rerun_requested` 1): unless `do_not_show_miticalc_options` is 1,
// `ask_miti_calc_options` asks whether to change the mitigation calculation options and gives
// the dialog's answer (6 Yes, 7 No, 2 Cancel); No calculates at once, any other answer goes to
// the options step.
ReportFollowUp follow_up_after_report(const ProgramState& state,
                                      const std::function<int()>& ask_miti_calc_options);

// The wizard's run step together with its report, run again for as long as the report asks to
// calculate again: a loop, so any number of Apply keeps one report window at a time and the
// stack flat. Gives the last follow-up: None, or the mitigation options step to show.
ReportFollowUp repeat_run_step(const std::function<ReportFollowUp()>& run_step_with_report);

}  // namespace kestran
