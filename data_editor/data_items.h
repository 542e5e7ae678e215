#pragma once

#include <QString>
#include <vector>

#include "program_state.h"

namespace kestran {

class DialogService;

// The fields of one data item as the "Data Items" window shows and saves them.
struct DataItemFields {
    QString description;
    QString short_text;
    QString units;
    QString units_singular;
    long long mod_class = 0;
    long long enterprise_id = 0;
    int output = 0;
    QString economic_impact;  // "None" when stored empty
    QString economic_text;    // "Unknown" when stored empty
    long long crop_id = 0;
    std::vector<long long> component_ids;  // the linked second-level components, stored order

    bool operator==(const DataItemFields&) const = default;
};

// The item as its fields are shown.
DataItemFields read_data_item(const ProgramState& state, long long data_id);

// What a save came to: saved, refused for its description, no item to save (none shown, or its
// row gone), or nothing written as the user answered No to "File changed".
enum class DataItemSave { Saved, NameTaken, NoItem, Declined };

// Save: refuses (with the "Data Item Name" message, nothing written) a description another
// item has, letter case ignored for every letter; otherwise, in one transaction, writes the
// fields that differ from `filled` (what the window showed when it was filled) and adds or
// deletes the component links ticked or unticked since, leaving every other field and link row
// as stored, so a field left keeps what another window or program wrote since. Where that other
// changed a field the user also edited, to another value, the user is asked "File changed":
// Yes writes the user's value there, No writes nothing. `ticked_crops` are the ticked crops in list
// order: the last is stored, and none keeps the stored crop.
DataItemSave save_data_item(const ProgramState& state, long long data_id,
                            const DataItemFields& filled, const DataItemFields& fields,
                            const std::vector<long long>& ticked_crops, DialogService& dialogs);

// Whether a calculation uses the item: listed in `Data-Comp-Calcs`, or named by a calculation
// made since that table's last rebuild (a data token of a `Calculations Details` row, or
// "~ID~" in an `Equation`).
bool data_item_in_use(const ProgramState& state, long long data_id);

// Delete, after the question and the guard; the item and its links go in one transaction.
bool delete_data_item(const ProgramState& state, long long data_id, DialogService& dialogs);

// "New crop": offers a copy of every item whose description holds `crop_word` (letter case
// ignored), with its first occurrence replaced by `new_word`; each Yes adds the copy (no crop,
// no links). The number of copies made; -1, after the "No crops found to copy" message, when no
// description holds the word.
int new_crop_copies(const ProgramState& state, const QString& crop_word, const QString& new_word,
                    DialogService& dialogs);

}  // namespace kestran
