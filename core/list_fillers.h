#pragma once

#include <QString>
#include <QVariant>

#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// Fill picker lists from the core database: each empties the list, adds one entry per matching
// row (the text shown, the row's ID in ItemData) in the order the rows are stored, and selects
// the first entry, which runs the list's click handler. A query without rows leaves the list
// empty (or holding only its blank entry) and nothing selected. Name filters match names that
// contain the filter text literally, without regard to letter case; an empty filter matches
// every name. The keyed core tables are read as the runs read them (`core_rows`): a row stored
// again under its key is listed once. Database failures throw DatabaseError.

// Components of a `type` (1 first level, 2 second level; 0 any, then of a `category`, 0 any).
// `add_blank` 1 puts an entry "" with ItemData 0 first.
void fill_components_list(const ProgramState& state, ListModel& list, long long category,
                          const QString& name_filter, int add_blank, int type);
// `outputs_only` 1 lists only the farm outputs.
void fill_data_items_list(const ProgramState& state, ListModel& list, const QString& name_filter,
                          int outputs_only);
// The component's calculations: of the class `modifier_class`, or of no class when it is 0.
// The list is hidden (`visible` false) while it fills; each entry is then selected in turn
// until one's text equals `text_to_select` (else the last stays selected), and the list is
// shown again. A component without calculations leaves the list empty and hidden.
void fill_calculations_list(const ProgramState& state, ListModel& list, bool& visible,
                            long long component_id, long long modifier_class,
                            const QString& text_to_select);
void fill_component_categories_list(const ProgramState& state, ListModel& list);
// The references as a grid: a header row "ID", "Short ref", "Long ref", "URL" and one row each.
void fill_references_grid(const ProgramState& state, Grid& grid);
// Enterprises of the typology; `mode` 2 puts an entry "" with ItemData 0 first.
void fill_enterprise_types_list(const ProgramState& state, ListModel& list, int mode);
// Units as their text (mode 1) or as "text (short)" (mode 2).
void fill_units_list(const ProgramState& state, ListModel& list, int mode);
void fill_crop_list(const ProgramState& state, ListModel& list);
// Modifiers of a Mod Type (1 fixed, 2 variable; 0 any).
void fill_modifiers_list(const ProgramState& state, ListModel& list, int modifier_type,
                         const QString& name_filter);
// Bookmarks of the bookmark file at `current_bookmark_path`.
void fill_bookmarks_list(const ProgramState& state, ListModel& list, const QString& name_filter);
// Case studies as "Country: name".
void fill_case_studies_list(const ProgramState& state, ListModel& list);
// Mitigation options of a case study (0 any) whose description holds the filter.
void fill_case_study_options_list(const ProgramState& state, ListModel& list,
                                  long long case_study_id, const QString& name_filter);
// Typology rows as "Level: Description".
void fill_typology_list(const ProgramState& state, ListModel& list);
// Classes of a modifier (the empty text counts as 0): names with their IDs (mode 1), or the bare
// class IDs as text with no ItemData (other modes).
void fill_modifier_classes_list(const ProgramState& state, ListModel& list,
                                const QVariant& modifier_id, int mode);
// The classes of a modifier by name with their IDs, one entry for every stored row, a row stored
// again under its Class ID included: what an administrator sees in order to remove such a copy.
void fill_stored_modifier_classes_list(const ProgramState& state, ListModel& list,
                                       const QVariant& modifier_id);

// Whether a component has data in a factor table (code 1 Emissions .. 5 Energy): with "All" or
// an empty field name, 1 when it has a row; with a field name, 1 when it has rows and every row
// holds a value other than "?" in that field. Otherwise 0. A code outside 1..5 throws
// std::out_of_range.
int count_component_data(const ProgramState& state, int table_code, long long component_id,
                         const QString& field_name);

}  // namespace kestran
