#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "grid.h"
#include "list_model.h"
#include "program_state.h"
#include "quantity_entry.h"
#include "tree_check_rules.h"
#include "tree_model.h"
#include "wizard_models.h"

namespace kestran {

// The step-5 models besides List5, and what the wizard keeps of earlier passes.
struct WizardStepModels {
    ListViewModel& ListView1;  // components searched for mitigation
    ListModel& List6;          // Modifier IDs left unselected in List5 at the last "< Back"
    Grid& MSFlexGrid4;         // the quantities at the last "< Back" from step 4
};

// The five steps of the farm assessment wizard without its window: which step is shown, the
// status-bar texts, "< Back" enabled or not, and the leave-step procedures with their refusals.
// The window shows what this holds after each call.
class WizardSteps {
  public:
    WizardSteps(ProgramState& state, DialogService& dialogs, WizardModels models,
                WizardStepModels step_models, WizardFlags& flags, TreeCheckRules& rules);

    // The step-5 figures, from the owner of the run context: the quick mitigation grid with the
    // rows of ListView1 followed by the estimate, and the estimate alone.
    void set_step5_figures(std::function<void()> build, std::function<void()> estimate) {
        build_step5_ = std::move(build);
        estimate_ = std::move(estimate);
    }

    // The form's start: step 1 with the enterprises.
    void load();
    // A saved assessment's selections have just been read: the next build of the quantities
    // grid and of step 5 takes the file's values, later ones keep the user's.
    void file_loaded() { file_values_pending_ = true; }

    int step() const { return step_; }
    const QString& status_panel1() const { return status1_; }
    const QString& status_panel2() const { return status2_; }
    bool back_enabled() const { return back_enabled_; }

    // "Next >" on steps 1 to 4 (step 5 is the run, which the window starts); "< Back".
    void next();
    void back();

    int next_from_enterprises();
    int next_from_components();
    int next_from_modifiers();
    int next_from_quantities();

    void store_comps();
    void store_mods();
    void store_user_fixed_mods();

    // The quantities grid on step 4: a character typed on it (every one marks the data as
    // changed, even one that is discarded), which opens the editor only on a "Data" cell; the
    // editor's text written through to the current cell; Enter in the editor, which moves one
    // row down unless on the last row.
    GridKeyEffect MSFlexGrid2_KeyPress(QChar typed);
    void Text2_Change(const QString& text);
    void Text2_Enter();
    // A text pasted or dropped into the editor that it did not take (`typed_number_text`),
    // refused in words saying why (`typed_text_refusal`), as the data grids refuse it.
    void Text2_refused(const QString& text);

    // Step-5 reactions. None marks the data as unsaved.
    void Check7_click(bool on);
    void Check1_click(bool on);
    void ListView1_item_check();
    void List5_item_check();
    void List5_click();
    bool List5_shown() const { return List5_shown_; }
    bool options_enabled() const { return options_enabled_; }

  private:
    void show(int step, const QString& panel1, const QString& panel2);
    void option_changed();
    bool shares_within_100();
    bool quantities_within_range();
    void take_quantities();
    void build_List5();

    ProgramState& state_;
    DialogService& dialogs_;
    WizardModels models_;
    WizardStepModels step_models_;
    WizardFlags& flags_;
    TreeCheckRules& rules_;
    std::function<void()> build_step5_;
    std::function<void()> estimate_;

    int step_ = 1;
    QString status1_;
    QString status2_;
    bool back_enabled_ = false;
    bool file_values_pending_ = false;
    bool List5_shown_ = false;
    bool List5_filling_ = false;
    bool options_enabled_ = true;
};

}  // namespace kestran
