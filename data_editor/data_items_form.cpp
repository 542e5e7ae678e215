/*
 * Holds the "Data Items" window's state without widgets. `open` fills the choice boxes and then
 * searches; a `List1` click runs `show_item`, which reads the item into the controls and snapshots
 * them as `filled_`. `edited` compares `shown()` with that snapshot. `may_leave_item` turns it
 * into the save question that guards every search, item change, new item and crop copy. `save`
 * hands the snapshot and the current fields to `save_data_item`, then relists and reselects the
 * item by its description.
 */
#include "data_items_form.h"

#include "dialog_service.h"
#include "list_fillers.h"
#include "one_field_lookups.h"
#include "unsaved_edits.h"

namespace kestran {
namespace {

// The item data of every ticked entry, in list order; empty when nothing is ticked.
std::vector<long long> ticked(const ListModel& list) {
    std::vector<long long> ids;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) ids.push_back(list.ItemData(i));
    return ids;
}

void untick_all(ListModel& list) {
    for (int i = 0; i < list.ListCount(); ++i) list.setSelected(i, false);
}

// 0 stands for "nothing selected", so an item or class ID of 0 reads as none throughout.
long long selected_data(const ListModel& list) {
    return list.ListIndex() < 0 ? 0 : list.ItemData(list.ListIndex());
}

}  // namespace

DataItemsForm::DataItemsForm(ProgramState& state, DialogService& dialogs, CreateByName create)
    : state_(state), dialogs_(dialogs), create_(std::move(create)) {
    // Choosing an item fills the fields; choosing a modifier refills the class box `Combo2`.
    List1.set_click_handler([this] { show_item(); });
    Combo1.set_click_handler([this] { choose_modifier(); });
}

// The boxes are filled before the search so that a shown item can find its impact, modifier,
// enterprise, components and crops among their entries.
void DataItemsForm::open() {
    for (const char* impact : {"Direct", "Indirect", "None"})
        Combo4.AddItem(QString::fromLatin1(impact));
    fill_modifiers_list(state_, Combo1, 0, QString());
    fill_enterprise_types_list(state_, Combo3, 2);
    fill_components_list(state_, List2, 2, QString(), 0, 2);
    fill_crop_list(state_, List3);
    search();
}

bool DataItemsForm::search() {
    if (!may_leave_item()) return false;
    refill(Text1);
    // `Label11` shows how many entries the search listed.
    Label11 = QString::number(List1.ListCount());
    return true;
}

bool DataItemsForm::set_outputs_only(bool ticked) {
    if (!may_leave_item()) return false;
    // The box changes only once the question lets the shown item go.
    Check2 = ticked;
    return search();
}

void DataItemsForm::refill(const QString& filter) {
    fill_data_items_list(state_, List1, filter, Check2 ? 1 : 0);
}

long long DataItemsForm::current_item() const { return selected_data(List1); }

// Selects the first entry whose data matches; with no match, the box keeps whatever index it had.
void DataItemsForm::select_by_data(ListModel& list, long long data) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == data) {
            list.setListIndex(i);
            return;
        }
}

void DataItemsForm::show_item() {
    const long long id = current_item();
    // With no selection there is nothing to show and the fields keep their contents.
    if (List1.ListIndex() < 0) return;
    const DataItemFields f = read_data_item(state_, id);
    Label13 = id;
    // The description comes from the list entry's text, not from the read fields.
    Text2 = List1.Text();
    Text3 = f.units;
    Text4 = f.units_singular;
    Text5 = f.short_text;
    Check1 = f.output != 0;
    stored_economic_impact_ = f.economic_impact;
    // The impact is cleared first, so a stored value the box does not offer leaves no entry
    // selected, and `shown()` then falls back to `stored_economic_impact_`.
    Combo4.setListIndex(-1);
    for (int i = 0; i < Combo4.ListCount(); ++i)
        if (Combo4.List(i) == f.economic_impact) Combo4.setListIndex(i);
    Text6 = f.economic_text;
    untick_all(List3);
    // Crop 0 leaves every crop unticked.
    if (f.crop_id != 0)
        for (int i = 0; i < List3.ListCount(); ++i)
            if (List3.ItemData(i) == f.crop_id) List3.setSelected(i, true);
    select_by_data(Combo3, f.enterprise_id);
    untick_all(List2);
    for (long long component : f.component_ids)
        for (int i = 0; i < List2.ListCount(); ++i)
            if (List2.ItemData(i) == component) List2.setSelected(i, true);
    // Class 0 selects the blank entry (data 0) that `choose_modifier` appends. Otherwise the
    // modifier owning the class is chosen first, since `Combo2` lists that modifier's classes;
    // with no matching modifier, entry 0 is chosen.
    if (f.mod_class == 0) {
        select_by_data(Combo2, 0);
    } else {
        const long long modifier = get_class_modifier_id(*state_.core_lookup_tables(), f.mod_class);
        int entry = 0;
        for (int i = 0; i < Combo1.ListCount(); ++i)
            if (Combo1.ItemData(i) == modifier) entry = i;
        if (Combo1.ListCount() > 0) Combo1.setListIndex(entry);
        select_by_data(Combo2, f.mod_class);
    }
    // A Save writes only what differs from this, so that what nobody edited stays as stored
    // (an empty economic text is shown as "Unknown" but stays empty).
    filled_ = shown();
    // `shown()` has no crop field, so the stored crop is added here for `edited` and the save to
    // compare against.
    filled_.crop_id = f.crop_id;
}

void DataItemsForm::choose_modifier() {
    if (Combo1.ListCount() == 0 || Combo1.ListIndex() < 0) return;
    fill_modifier_classes_list(state_, Combo2, static_cast<long long>(selected_data(Combo1)), 1);
    // The blank entry with data 0 lets an item have no class.
    Combo2.AddItem(QString());
    Combo2.setItemData(Combo2.NewIndex(), 0);
}

DataItemFields DataItemsForm::shown() const {
    DataItemFields f;
    f.description = Text2;
    f.short_text = Text5;
    f.units = Text3;
    f.units_singular = Text4;
    f.mod_class = selected_data(Combo2);
    f.enterprise_id = selected_data(Combo3);
    f.output = Check1 ? 1 : 0;
    // A stored impact the box does not offer is kept as it was.
    f.economic_impact = Combo4.ListIndex() < 0 ? stored_economic_impact_ : Combo4.Text();
    f.economic_text = Text6;
    f.component_ids = ticked(List2);
    return f;
}

DataItemSave DataItemsForm::save() {
    const long long id = current_item();
    // With no item selected, nothing is saved.
    if (id == 0) return DataItemSave::NoItem;
    const DataItemFields f = shown();
    if (const DataItemSave saved = save_data_item(state_, id, filled_, f, ticked(List3), dialogs_);
        saved != DataItemSave::Saved)
        return saved;
    // The list is filled again under the current search, and the first entry whose text equals the
    // saved description is selected again.
    refill(Text1);
    for (int i = 0; i < List1.ListCount(); ++i)
        if (List1.List(i) == f.description) {
            List1.setListIndex(i);
            break;
        }
    return DataItemSave::Saved;
}

// Crop example: stored crop 5 with nothing ticked counts as crop 5, not an edit; ticks 5 then 9
// count as 9, an edit.
bool DataItemsForm::edited() const {
    if (current_item() == 0) return false;
    const std::vector<long long> crops = ticked(List3);
    // A save stores the last crop ticked, and keeps the stored one while none is.
    const long long crop = crops.empty() ? filled_.crop_id : crops.back();
    DataItemFields fields = shown();
    fields.crop_id = crop;
    return fields != filled_;
}

bool DataItemsForm::may_leave_item() {
    return may_replace_edits(
        dialogs_, edited(),
        QStringLiteral("Do you want to save changes to the data item \"%1\"?")
            .arg(filled_.description),
        [this] { return save() == DataItemSave::Saved; }, [this] { show_item(); });
}

bool DataItemsForm::choose_item(int index) {
    return choose_after_question(List1, index, [this] { return may_leave_item(); });
}

bool DataItemsForm::delete_item() {
    const long long id = current_item();
    // A delete refused at the question or by the in-use guard returns false and leaves the list as
    // it is.
    if (id == 0 || !delete_data_item(state_, id, dialogs_)) return false;
    refill(Text1);
    return true;
}

void DataItemsForm::new_item() {
    if (!create_) return;
    // "Duplicate" takes the fields as the screen shows them, edits the user chose not to store
    // in the shown item included.
    const DataItemFields on_screen = shown();
    if (!may_leave_item()) return;
    CreateByNameRequest request;
    request.mode = QStringLiteral("2");
    request.label2 = QStringLiteral("Description");
    request.label3 = QStringLiteral("Units");
    request.duplicate_visible = true;
    request.shown_item = on_screen;
    create_(request);
    // An empty filter lists every item, or every output while `Check2` is ticked.
    refill(QString());
}

int DataItemsForm::add_crop_copies() {
    // -1 here means the edits were kept, the same value the copy step uses when nothing matched.
    if (!may_leave_item()) return -1;
    const int made = new_crop_copies(state_, Text8, Text7, dialogs_);
    // The list then shows the items holding the new word, the copies among them.
    if (made >= 0) refill(Text7);
    return made;
}

}  // namespace kestran
