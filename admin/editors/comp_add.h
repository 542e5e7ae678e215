#pragma once

#include <QString>

#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The add-component dialog without its widgets: a new component of the core database under a
// name no component has (letter case ignored), the lowest free ID, a category and a level.
class CompAdd {
  public:
    // Loading: the level options at "Primary", the energy role at "N/A" and the categories with
    // the first selected.
    CompAdd(ProgramState& state, DialogService& dialogs);

    static constexpr int kComponentLimit = 1000;

    QString Text1;           // the name
    bool Option1 = true;     // "Primary"; "Secondary" when false
    ListModel Combo1{true};  // categories, ItemData the Category ID
    ListModel Combo2;        // "N/A", "Energy user", "Energy source": shown only
    // Set when the dialog is to close (after an add, or by Cancel).
    bool closed = false;
    // The control that takes the focus after a refusal; empty when none.
    QString focus;
    // The ID of the component added; 0 while none was.
    long long added_id = 0;

    // "Add", and Enter in the name box: true when the component was written.
    bool Command1_click();
    // "Cancel".
    void Command2_click() { closed = true; }

  private:
    ProgramState& state_;
    DialogService& dialogs_;
};

}  // namespace kestran
