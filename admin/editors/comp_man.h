#pragma once

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

#include "dialog_service.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The windows the components editor opens, given by whoever shows it. An empty one is not
// offered (its control is disabled).
struct CompManOpeners {
    // Shows the add-component dialog modally.
    std::function<void()> comp_add;
    // Shows the component data editor modally on the second-level components whose names hold
    // the given name.
    std::function<void(const QString& component_name)> data_editor;
};

// The components editor without its widgets: the component list with its category filter and
// name search, the selected component's name, category, level, crop and links, Save, Delete,
// Add New and New crop.
class CompMan {
  public:
    // Opening: fills every list and shows the first component.
    CompMan(ProgramState& state, DialogService& dialogs, CompManOpeners openers = {});

    QString Text1;           // name search
    ListModel Combo1{true};  // category filter, "All" with ItemData 0
    QString Label4;          // number of listed components
    ListModel List1{true};   // the components
    QString Text2;           // the selected component's name
    QString Label6;          // its ID
    ListModel List3{true};   // every second-level component; ticked = linked
    ListModel List2{true};   // the crops; ticked = the component's crop
    ListModel Combo2{true};  // categories
    bool Option1 = true;     // "Primary"; "Secondary" when false
    bool Frame1 = false;     // the new-crop frame shown
    QString Text3 = QStringLiteral("wheat");
    QString Text4 = QStringLiteral("new crop");
    // The control that takes the focus after a refusal; empty when none.
    QString focus;

    bool Command1_enabled() const { return static_cast<bool>(openers_.comp_add); }
    bool List1_dblclick_enabled() const { return static_cast<bool>(openers_.data_editor); }

    // Every command that shows another component or fills the list anew asks first whether to
    // save the shown component's edits (`may_leave_component`) and does nothing when they are
    // kept.

    // Before another component is shown, the list is filled anew or the window closes: asks
    // whether to save the shown component's edits (`may_replace_edits`); No shows it as stored.
    // False to keep them: Cancel, or a save that stored nothing.
    bool may_leave_component();
    // Component `index` chosen by a click or a key; false when the shown one is kept.
    bool choose_component(int index);
    // Category filter entry `index` chosen; false when the edits were kept.
    bool choose_category(int index);
    // Search (and Enter in `Text1`): components of every category whose names hold `Text1`.
    void Command6_click();
    // "Add New": the add-component dialog, then the link list and the component list refilled.
    void Command1_click();
    // "Save": true when the component was written. A change of level that the core's structure
    // contradicts is refused in words, nothing written (`component_level_check.h`).
    bool Command2_click();
    // "Delete": true when the component was deleted.
    bool Command4_click();
    // "New crop" and its frame's "Close".
    void Command3_click() { Frame1 = true; }
    void Command8_click() { Frame1 = false; }
    // The frame's "Add": the number of components made.
    int Command7_click();
    // Double-click on the component list.
    void List1_dblclick();

  private:
    // What the component's fields show: the name, the chosen category (nothing when none is
    // chosen), the level, the last ticked crop (nothing when none is) and the ticked links.
    struct Shown {
        QString name;
        QVariant category;
        int level = 1;
        QVariant crop;
        std::vector<long long> links;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const;

    void Combo1_click();
    void List1_click();
    // The selected component's ID; 0 when none is selected.
    long long selected_id() const;
    void list_all_categories();

    ProgramState& state_;
    DialogService& dialogs_;
    CompManOpeners openers_;
    Shown filled_;        // the selected component as shown when it was filled
    QVariantMap loaded_;  // its stored fields then
};

}  // namespace kestran
