#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "list_model.h"
#include "modifier_pages.h"
#include "phrase_editor.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// The box that takes the focus after a refused name.
enum class ModClassFocus { None, Text2, Text3 };

// The modifier and class editor ("Modifier classes") without its widgets. The selected
// modifier is the current entry of `List2` (ItemData the Modifier ID), the selected class the
// current entry of `List1` (ItemData the Class ID), one entry for each stored row of a class, so
// that a class stored twice shows, and "Delete Class" removes, the selected row only. Every action
// writes at once; each that writes more than one row does so in one transaction. Actions that need
// a selected modifier or class do nothing without one (the form disables their buttons). A database
// failure is shown as a message and leaves the editor usable.
class ModClass {
  public:
    // `show_mod_add` shows the add-modifier dialog modally and returns when it has closed.
    ModClass(const ProgramState& state, DialogService& dialogs, std::function<void()> show_mod_add,
             PageOutput pages);
    ModClass(const ModClass&) = delete;
    ModClass& operator=(const ModClass&) = delete;

    // The modifier side: the count beside "200 max", the search text and the type filter (0 "Both",
    // 1 "Fixed", 2 "Variable": `Option5`, `Option6`, `Option7`), the list, the name, "Fixed"
    // (`Option1`, else "Variable" `Option2`) and "Multiple" (`Option3`, else "Single" `Option4`).
    QString Label5 = QStringLiteral("Label5");
    QString Text5;
    int type_filter = 0;
    ListModel List2{true};
    QString Text2;
    bool Option1 = false;
    bool Option3 = false;

    // The class side: the new class's name, the list, the selected class's name and ID, the
    // capital and annual costs scores and the phrases.
    QString Text1;
    ListModel List1{true};
    QString Text3;
    QString Label4;
    ListModel Combo1;
    ListModel Combo2;
    PhraseEditor phrases;

    // The information pages and the Excel export.
    ModifierPages pages;

    ModClassFocus focus = ModClassFocus::None;

    bool modifier_selected() const { return List2.ListIndex() >= 0; }
    bool class_selected() const { return modifier_selected() && List1.ListIndex() >= 0; }

    // Opening: the score lists, the phrase header, every modifier with the first selected.
    void load();

    // Before another class is shown, the class list is filled anew or the window closes: asks
    // whether to save the shown class's edits (its name, scores and phrases) through
    // `may_replace_edits`; No shows the class as stored. False to keep them: Cancel, or a save
    // that stored nothing.
    bool may_leave_class();
    // Before another modifier is shown, the modifier list is filled anew or the window closes:
    // the class's question, then the same about the modifier's name and type buttons.
    bool may_leave_modifier();
    // An entry of `List2` or `List1` chosen by a click or a key, after the question of its side;
    // false when the shown one is kept.
    bool choose_modifier(int index);
    bool choose_class(int index);

    // The type filter buttons, the search button and Enter in the search box, after the
    // modifier's question; `set_type_filter` leaves the filter as it was when the edits are kept.
    void set_type_filter(int type);
    void search();

    // "New Modifier" (after the modifier's question), "Save" (after the class's question: the
    // modifiers are listed anew) and "Delete Modifier".
    void Command2_click();
    bool Command6_click();
    void Command3_click();
    // "Add Class" (also Enter in `Text1`; after the class's question), "Save" and "Delete
    // Class".
    void Command1_click();
    bool Command7_click();
    void Command4_click();

  private:
    void List2_click();
    void List1_click();
    long long modifier_id() const;
    long long class_id() const;
    int selected_copy() const;
    void fill_all_modifiers();
    void refill_classes();
    void save_modifier();
    void save_class();
    void delete_class();
    void warn(const QString& text, const QString& title);
    // Runs a database action; a failure is reported and the editor goes on.
    bool guarded(const std::function<void()>& action);

    const ProgramState& state_;
    DialogService& dialogs_;
    std::function<void()> show_mod_add_;
    // The selected modifier's and class's names as shown when they were filled; a Save leaves
    // the stored name where the box still shows that.
    QString filled_modifier_name_;
    QString filled_class_name_;
    // The rest of both sides as filled, to tell an edit.
    bool filled_option1_ = false;
    bool filled_option3_ = false;
    QString filled_capital_costs_;
    QString filled_annual_costs_;
    QStringList filled_phrases_;
};

}  // namespace kestran
