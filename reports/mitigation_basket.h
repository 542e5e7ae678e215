#pragma once

#include "dialog_service.h"
#include "list_model.h"
#include "lookup_tables.h"
#include "program_state.h"
#include "tree_model.h"

namespace kestran {

// The options the user collects from the mitigation options pages, at most one class per
// modifier, and their hand-over to the wizard's modifier tree. The window shows `List1` and
// animates; everything it decides is here.
class MitigationBasket {
  public:
    enum class AddResult {
        Added,         // appended at the end: the window shows the basket and flies the icon in
        AlreadyThere,  // the same class is in the basket: nothing changes, nothing is asked
        Declined,      // the user kept the class already chosen for that modifier
    };

    MitigationBasket(const ProgramState& state, DialogService& dialogs);

    // One entry per chosen class, "modifier: class", with the class ID as item data.
    ListModel& List1() { return list_; }
    const ListModel& List1() const { return list_; }

    // Adds a class; a class of a modifier already in the basket asks first whether to replace
    // that modifier's entry.
    AddResult add_option(long long class_id);

    // Delete: removes the selected entry and selects the one before it (the first when the
    // first was removed). Nothing happens without a selection.
    void delete_selected();

    // Clear: empties the basket.
    void clear() { list_.Clear(); }

    // Apply: under every node of each basket class's modifier in the tree, ticks exactly that
    // class among the modifier's classes; modifiers without an entry keep theirs. Then asks for a
    // new calculation, also when the basket is empty.
    void apply(TreeModel& TreeView3, ProgramState& state);

  private:
    const ProgramState& state_;
    DialogService& dialogs_;
    ListModel list_;
};

}  // namespace kestran
