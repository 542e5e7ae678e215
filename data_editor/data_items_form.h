#pragma once

#include <QString>

#include "create_by_name.h"
#include "data_items.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// The "Data Items" window without widgets: the item list with its search, the fields of the
// current item (the selected `List1` entry) and the boxes that offer their choices. Ticks of
// `List2` (components) and `List3` (crops) are the entries' Selected flags.
class DataItemsForm {
  public:
    DataItemsForm(ProgramState& state, DialogService& dialogs, CreateByName create);

    QString Text1;        // search text
    bool Check2 = false;  // farm outputs only
    QString Label11;      // entries found by the last search
    ListModel List1{true};
    long long Label13 = 0;               // the current item's ID
    QString Text2, Text5, Text3, Text4;  // description, short, units, units singular
    ListModel Combo1{true};              // modifiers
    ListModel Combo2{true};              // the modifier's classes and a blank entry
    ListModel Combo3{true};              // enterprises and a blank entry
    ListModel Combo4{true};              // economic impact
    QString Text6;                       // economic text
    bool Check1 = false;                 // farm output
    ListModel List2{true};               // second-level components
    ListModel List3{true};               // crops
    bool Frame1_visible = false;
    QString Text8 = QStringLiteral("wheat");
    QString Text7 = QStringLiteral("new crop");

    // Window load: the boxes filled, every item listed and the first shown.
    void open();
    // Search, Enter in the search box: the items whose descriptions hold `Text1` listed, after
    // the question about the shown item's edits. False when they were kept, nothing searched.
    bool search();
    // A click on "Show farm outputs only" that leaves it `ticked`: searches with it, after that
    // question; false (the box as it was) when the edits were kept.
    bool set_outputs_only(bool ticked);
    // The current item's ID; 0 when the list has no selection.
    long long current_item() const;
    // The fields as the window shows them, unsaved edits included.
    DataItemFields shown() const;

    DataItemSave save();
    // Whether the shown item's fields or ticks differ from what was filled in.
    bool edited() const;
    // Before another item is shown, the list is filled anew or the window closes: asks whether
    // to save the shown item's edits (`may_replace_edits`); No shows the item as stored. False to
    // keep them: Cancel, or a save that stored nothing.
    bool may_leave_item();
    // A `List1` entry chosen by a click or a key, after that question; false when the shown
    // item is kept, chosen still.
    bool choose_item(int index);
    bool delete_item();
    // "New Item", after the question about the shown item's edits: the create dialog, whose
    // "Duplicate" takes the fields as they were typed whatever the answer, then every item (or
    // every output) listed again.
    void new_item();
    // "Add" of the "New crop" frame, after that question: the copies made, then the new crop
    // word's items listed (unless no item held the crop word). The number of copies made, -1
    // when none was offered.
    int add_crop_copies();

  private:
    void show_item();
    void choose_modifier();
    void refill(const QString& filter);
    static void select_by_data(ListModel& list, long long data);

    ProgramState& state_;
    DialogService& dialogs_;
    CreateByName create_;
    QString stored_economic_impact_;
    DataItemFields filled_;  // the current item as shown when it was filled
};

}  // namespace kestran
