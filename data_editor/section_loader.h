#pragma once

#include "list_model.h"
#include "program_state.h"
#include "section_grids.h"
#include "section_progress.h"

namespace kestran {

class Database;
class DialogService;

// Lays the pair out for the section and fills it with the component's factor rows of the
// section's table (the five loaders `get_data_emissions` .. `get_data_energy` in one).
//
// `modifiers` is the editor's list of every modifier (`Combo2`: name, Modifier ID as ItemData);
// a class gets a column headed by its modifier's name, in the order the rows first meet the
// modifiers. Rows come in Sequence order, ties in stored order, so a gap or a repeat in the
// stored numbers loses no row. A class the grid cannot show (unknown to `Modifier Classes`,
// its modifier not listed, or a second class of one modifier in a row) is carried with its row
// and named in one message after the load. Sections that ask put a question before loading
// more than 100 rows; No leaves the header row alone. Rows being loaded move `progress`'s bar
// (none for a section without rows or after No). Whether rows were loaded. The classes are named
// from the core's lookup tables as one load takes them, or as `tables` gives them, those a run
// of many loads took once at its start.
bool load_section(const ProgramState& state, SectionGrids& grids, int section,
                  long long component_id, const ListModel& modifiers, DialogService& dialogs,
                  SectionProgress* progress = nullptr);
bool load_section(const ProgramState& state, const CoreLookupTables& tables,
                  SectionGrids& grids, int section, long long component_id,
                  const ListModel& modifiers, DialogService& dialogs,
                  SectionProgress* progress = nullptr);

// Whether the pair shows its component's rows as the section's table holds them now: the same
// rows, each with the values its stored row (`SectionGrids::stored_row`) says it shows. Not so
// once another window or program has written them since the pair's load or last save.
bool shows_stored_rows(const ProgramState& state, const SectionGrids& grids);

// Loads the pair again for the section and component it was loaded for, as `load_section` loads
// it but asking and naming nothing: its rows were answered for, and its carried classes named,
// when it was first loaded. The current cell stays, as far as the rows and columns allow.
void reload_section(const ProgramState& state, SectionGrids& grids, const ListModel& modifiers,
                    SectionProgress* progress = nullptr);

// The component's rows of the section's table, read through `db`, in Sequence order (ties in
// stored order), each with its place in that order and its rowid.
std::vector<StoredRow> read_stored_rows(Database& db, const SectionLayout& layout,
                                        long long component_id);
// The rowids of `rows`, in their order: which rows of the table they are.
std::vector<long long> rowids_of(const std::vector<StoredRow>& rows);

// The text a stored value shows: numbers in the locale's form, Null as the empty text.
QString stored_value_text(const QVariant& value, QChar decimal_separator);

}  // namespace kestran
