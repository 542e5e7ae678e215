#pragma once

#include "policy_project.h"
#include "typed_values_carry.h"

namespace kestran {

class DialogService;
struct ProgramState;

// `PolicyCentral.number_project_get_dataitems`: `DataSelectGrid` rebuilt with every data item the
// baseline's components need, none ticked, and each component's item descriptions in column 4
// of `CompGridID`. An item that belongs to a modifier class counts only when the baseline chose
// that class. A file that cannot be read is named in one message and nothing changes.
bool number_project_get_dataitems(PolicyProject& project, const ProgramState& state,
                                  DialogService& dialogs);

// `PolicyCentral.generate_data_required_grid`: the data columns of the components that take
// part (practice project: their two totals differ; otherwise: they use a ticked item) appended
// to `FixedModsData` and `FixedModsDataID` (type "1" one column per item, types "2" and "3" a
// baseline and a future column), `single_data_row` set, column 4 of `CompGridID` written. When
// both scenarios are of the earlier treated-urea form, their mineral N is asked for as urea N,
// as the calculation takes it (here and in `number_project_get_dataitems`).
bool generate_data_required_grid(PolicyProject& project, const ProgramState& state,
                                 DialogService& dialogs);

// `PolicyCentral.restore_data_select_grid`: the ticks of `DataSelectGrid_Copy` back on the rows
// of the same data item.
void restore_data_select_grid(PolicyProject& project);

// `PolicyCentral.restore_data_grid`: the values of `FixedModsData_Copy` back into the variation
// row with the same set of classes (whatever their order in the key) and the column with the
// same id. Modifier cells (no column id) are neither read nor written. Values without a match
// go to `SetAsideValues`, and those set aside earlier come back where they now find a match.
CarriedValues restore_data_grid(PolicyProject& project);
// The same, with the values of `old_data` keyed by `old_ids`.
CarriedValues restore_data_grid(PolicyProject& project, const Grid& old_data, const Grid& old_ids);

// Whether the data grid `data` keyed by `ids` describes the circumstances and data columns of
// `other_data` keyed by `other_ids`: the same extent, headers and ids, and the same classes in
// every row, whatever values the data cells hold.
bool same_layout(const Grid& data, const Grid& ids, const Grid& other_data, const Grid& other_ids);

// Column ids of a data grid laid out for scenarios of the earlier treated-urea form as their
// files name the items, in today's form when both scenarios of `project` are of that form: the
// mineral N column is urea N's, unless the grid has a urea N column already.
void name_mineral_n_as_urea(const PolicyProject& project, Grid& ids);

// The classes of a row key as a sorted list, so that keys naming the same classes compare equal.
QString class_set_of_key(const QString& key);

// Whether `key` is a row key as the program writes it: empty (the grid without circumstances),
// or each class id in plain digits (no blank, sign or leading zero) after a dash, closed by a
// dash. Read leniently, "-01-" or "-1 -" would be class 1's key, another row's circumstance. The
// program numbers classes from 1, so "-0-" is no key it writes: no circumstance is ever class 0's.
bool key_as_written(QStringView key);

}  // namespace kestran
