#pragma once

#include <QString>

#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The typology editor without its widgets: every type as "Level: Description", and Add of a
// new type on one of the five levels, its name unique on that level in any letter case and its
// level ID a whole number.
class Typology {
  public:
    // Loading: the five levels with the first chosen, and the list of types.
    Typology(const ProgramState& state, DialogService& dialogs);

    QString Text1;          // the new type's name
    QString Text2;          // its level ID
    ListModel Combo1;       // the levels
    ListModel List1{true};  // every type, ItemData the Type ID
    // The control that takes the focus after a refusal; empty when none.
    QString focus;

    // "Add": true when the type was written.
    bool Command1_click();

  private:
    const ProgramState& state_;
    DialogService& dialogs_;
};

}  // namespace kestran
