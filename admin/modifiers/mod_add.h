#pragma once

#include <QString>

#include "program_state.h"

namespace kestran {

class DialogService;

// The add-modifier dialog ("Add Modifier") without its widgets: a new modifier with a name and
// the lowest free Modifier ID, refused when the name exists in any letter case.
class ModAdd {
  public:
    ModAdd(const ProgramState& state, DialogService& dialogs);

    // The new modifier's name.
    QString Text1;

    // "Add", also Enter in the name box: true when the modifier was added and the dialog is to
    // close; false when the name was refused (the dialog stays open with the name, its box
    // focused) or the database failed (reported). An add that brings the table to 200 modifiers
    // or more is followed by the size-limit warning.
    bool Command1_click();

  private:
    const ProgramState& state_;
    DialogService& dialogs_;
};

}  // namespace kestran
