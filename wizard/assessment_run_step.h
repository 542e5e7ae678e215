#pragma once

#include <functional>

#include "dialog_service.h"
#include "program_state.h"
#include "wizard_models.h"

namespace kestran {

// What the run of step 5 needs from the window: the calculation (the progress page shown and
// the controls disabled around it; false when it failed, which it has said) and the report.
struct RunStepActions {
    std::function<bool()> calculate;
    std::function<void()> show_report;
};

// "Next >" on step 5: recalculates when the data or options changed; with nothing changed and
// results read from the file, asks whether to show those (in a policy project it recalculates
// without asking); then shows the report. A calculation that fails shows none: its message has
// said that the earlier results are kept, and a report of them would pass for the new run's.
void run_assessment_step(ProgramState& state, WizardFlags& flags, DialogService& dialogs,
                         const RunStepActions& actions);

// The state that belongs to one opening of the wizard: a re-run asked for from the report
// window in an earlier opening must not decide this one's first run.
void wizard_opened(ProgramState& state);

// The questions before the wizard closes. `save` is File > Save (true when a file was written);
// `run_for_policy` runs the remaining steps and the assessment; `focus_farm_name` puts the
// focus on the farm name. Returns true when the wizard may close; it then also ends the
// opening's run mode and re-run request.
struct CloseActions {
    std::function<bool()> save;
    std::function<void()> run_for_policy;
    std::function<void()> focus_farm_name;
};
bool query_close(ProgramState& state, const WizardFlags& flags, DialogService& dialogs,
                 const QString& farm_name, const CloseActions& actions);

}  // namespace kestran
