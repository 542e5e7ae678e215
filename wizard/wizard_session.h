#pragma once

#include <QString>
#include <functional>

#include "assessment_file.h"
#include "carbon_charts.h"
#include "dialog_service.h"
#include "energy_sources.h"
#include "program_state.h"
#include "report_display.h"
#include "run_context.h"
#include "run_progress.h"
#include "saved_totals_basis.h"
#include "settings_store.h"
#include "tree_check_rules.h"
#include "wizard_models.h"
#include "wizard_models_selection.h"
#include "wizard_steps.h"

namespace kestran {

// One opening of the farm assessment wizard without its window: the models the window shows,
// the steps, the assessment file, the run context and the run with its report. The window
// forwards its events here and shows the state afterwards; `on_change` tells it to.
class WizardSession {
  public:
    // What the window does around long work: `running(true)` disables "< Back", "Next >",
    // "Close" and the menus and shows the progress page; `running(false)` undoes it.
    struct WindowHooks {
        std::function<void(bool)> running;
        std::function<void()> focus_farm_name;
        std::function<void()> on_change;
    };

    WizardSession(ProgramState& state, DialogService& dialogs, RunProgress& progress,
                  SettingsStore& settings, ReportDisplay* report, WindowHooks hooks = {});

    // The form's load. True when an assessment file is to be read: the window then shows the
    // progress page and starts Start a moment after it is on the screen (Timer1); the wizard is
    // busy from here until Start ends.
    bool form_load();
    // The unattended load of the open assessment file, replaying steps 1 to 4 and, in run mode,
    // the run. False when the file could not be loaded (a quantity refused, say): one message
    // has said why, nothing of it is unsaved, and the window closes, the file as it was.
    bool Start();
    bool loading() const { return loading_; }

    // "Next >": leaves steps 1 to 4, runs the assessment on step 5.
    void next();
    void back();

    void run_assessment_step();
    // The hidden "HTML Rep" button: on step 5, the report of the results as they stand, written
    // and shown again.
    void Command12_Click();
    // The remaining steps and the run, before a policy scenario closes.
    void run_assess_for_policy();

    // The step-5 check boxes "Do not calculate any mitigation options" and "Automatically remove
    // components with zero mitigation potential".
    void Check7_click(bool on);
    void Check1_click(bool on);

    // The farm name box.
    void Text1_Change(const QString& text);
    const QString& farm_name() const { return farm_name_; }

    // File > Save and Save As. Until the open file has been read the wizard holds none of it,
    // and a save would write an empty farm over the file: before the load ends, and while a run
    // works, neither asks nor writes anything and both return false.
    bool save();
    bool save_as();
    // Whether Save and Save As are offered now.
    bool may_save() const { return !busy(); }

    // The close questions; true when the window may close. Refused while a load or run works,
    // and so before the open file has been read.
    bool query_close();
    // The window has closed.
    void closed();

    bool busy() const { return loading_ || running_; }

    ProgramState& state() { return state_; }
    WizardFlags& flags() { return flags_; }
    WizardSteps& steps() { return steps_; }
    TreeCheckRules& rules() { return rules_; }
    AssessmentFile& file() { return file_; }
    WizardModels& models() { return models_; }
    WizardModelsSelection& selection() { return selection_; }
    const CarbonCharts& charts() const { return charts_; }
    const RunContext& run_context() const { return ctx_; }

    TreeModel TreeView1, TreeView2, TreeView3, TreeView4;
    Grid MSFlexGrid2{1, 4};
    Grid MSFlexGrid4{1, 4};
    ListModel List5{true}, List3, List2, List6;
    ListViewModel ListView1;
    EnergySources energy_sources{flags_};

  private:
    void load_saved_file();
    // Whether the results and options the file holds were worked from the farm it holds, as
    // calculated now: they stand beside a run of it only then, and are said otherwise.
    void judge_saved_results();
    // Runs one of the window's commands through `run_guarded`; one that fails leaves the wizard
    // idle (neither loading nor running) and taking clicks. True when it ran to its end.
    bool guarded(const std::function<void()>& command);
    bool calculate();
    void html_report();
    void changed();
    void set_running(bool running);

    ProgramState& state_;
    DialogService& dialogs_;
    RunProgress& progress_;
    SettingsStore& settings_;
    ReportDisplay* report_;
    WindowHooks hooks_;
    WizardModels models_;
    WizardFlags flags_;
    TreeCheckRules rules_;
    WizardSteps steps_;
    WizardModelsSelection selection_;
    RunContext ctx_;
    AssessmentFile file_;
    CarbonCharts charts_;
    // The component rows saved in the file beside its totals, as read when the wizard opened.
    Grid saved_component_rows_;
    // What the file's results were worked from, as judged at opening against the farm it holds.
    SavedResultsBasis saved_basis_ = SavedResultsBasis::Same;
    QString farm_name_;
    bool loading_ = false;
    bool running_ = false;
    bool options_step_requested_ = false;
};

}  // namespace kestran
