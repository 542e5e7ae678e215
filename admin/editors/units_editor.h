#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The units editor without its widgets: the units by long name, the selected unit's two names,
// Save (long names unique in any letter case), Delete (refused while emission, energy or
// sequestration rows use the unit) and New Unit through the create-by-name dialog.
class Units {
  public:
    // `new_unit` shows the create-by-name dialog modally in its unit mode, with the captions
    // "Long" and "Short"; empty, "New Unit" is not offered.
    Units(const ProgramState& state, DialogService& dialogs, std::function<void()> new_unit = {});

    ListModel List1;  // long names in stored order, ItemData the Unit_ID
    QString Text1;    // long name
    QString Text2;    // short name
    // The control that takes the focus after a refusal; empty when none.
    QString focus;

    bool Command1_enabled() const { return static_cast<bool>(new_unit_); }
    // Save and Delete act on the selected unit; without one they are not offered.
    bool Command2_enabled() const { return List1.ListIndex() >= 0; }
    bool Command4_enabled() const { return Command2_enabled(); }

    // Before another unit is shown, the list is filled anew or the window closes: asks whether
    // to save the shown unit's edited names (`may_replace_edits`); No shows them as stored.
    // False to keep them: Cancel, or a save that stored nothing.
    bool may_leave_unit();
    // Unit `index` chosen by a click or a key, after that question; false when the shown unit
    // is kept.
    bool choose_unit(int index);
    // "New Unit", after that question: the dialog, then the list refilled whatever it did.
    void Command1_click();
    // "Save": true when written.
    bool Command2_click();
    // "Delete": true when deleted.
    bool Command4_click();

  private:
    void fill();
    void List1_click();
    long long selected_id() const { return List1.ItemData(List1.ListIndex()); }

    const ProgramState& state_;
    DialogService& dialogs_;
    std::function<void()> new_unit_;
    QString filled_text1_, filled_text2_;  // the names as shown when they were filled
};

}  // namespace kestran
