#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "program_state.h"
#include "section_grids.h"
#include "section_progress.h"

namespace kestran {

class DialogService;

// Checks every cell the save converts before anything is written: numbers read as every number a
// user brings in is read (`read_entered_number`, empty counts as 0), the optional numbers empty
// or such a number, and the ID cells behind units, impact categories and modifier classes empty
// or whole numbers. A fixed cell is converted, and so checked, only where its text is not the one
// its stored value shows (every cell of a row not stored yet); the modifier cells always, since
// the key read from them decides whether the key is written. The refusal for the user, naming
// how many cells cannot be saved and the first few by row, column, text and why not; the empty
// text when every cell converts.
QString check_section_for_save(const SectionGrids& grids, QChar decimal_separator);

// The modifier key of data row r: its non-zero class IDs (its modifier cells and the classes
// carried with it), ascending, as the one key routine writes them.
QString row_modifier_key(const SectionGrids& grids, int row);

// The components a save writes: the component and every component named with it in
// `Component Links` rows (only its own rows, links of linked components not followed), each
// once, in order of first appearance.
std::vector<long long> linked_components(const ProgramState& state, long long component_id);

enum class SaveResult { Saved, Declined, Refused };

// The Save command: writes the pair into the table of the section it was loaded for, for the
// component it was loaded for and, after the "Linked Components" question, for each linked
// component. Nothing is written unless every cell converts, and the whole save lands in one
// transaction.
// A save writes what was edited and nothing else. A row keeps the values of its stored row
// (`SectionGrids::stored_row`) wherever its text is still the one that value shows, and takes its
// text, converted, wherever that changed; a row not stored yet takes every text. Each component's
// rows are then written in place (`Sequence` 1 to n in grid order): a row takes the one at its
// stored row's place, and only its fields that differ are written; rows whose grid rows were
// deleted go, new rows are added at the table's end. So a note or a text changed leaves every
// other value as stored (an empty number empty, a text byte for byte) and the core's identity as
// it was, while a factor changed changes it. Only after it has landed do the grids show what was
// stored: empty number cells written read "0", as do empty ID cells that are always written and
// the empty modifier cells of a row whose key was written.
// A pair unedited since its load or last save (`SectionGrids::edited`) is saved the same way: the
// linked components' question is asked and, on Yes, each linked component gets the rows, while
// the component's own rows, holding their stored values, are written only where the table holds
// them otherwise than a save stores them (`Sequence` out of 1 to n, a key in another form), so a
// component in step is left byte for byte.
// Another window or program may write the component's rows while the pair is shown. Where the
// table still holds the rows the pair knows (`SectionGrids::known_rows`), a field the user did
// not edit keeps what the table holds now, not what the load read, so the other's values stay
// (and go to the linked components with the edits); so does a field the user typed again as it
// was loaded. Where that program changed a field the user edited to another value than the
// user's (values compared as the readers read them, a number whatever its form), the user is
// asked ("File changed") whether to write the edit over it: Yes writes the user's value there,
// every other field as before; No saves nothing. Where that program added, removed or reordered
// rows, the same question asks whether to write the grid whole over them, and No saves nothing.
// Each component written moves `progress`'s bar once per row (maximum 1 for an empty grid).
// Database failures throw DatabaseError with the core database unchanged.
SaveResult save_section(const ProgramState& state, SectionGrids& grids, DialogService& dialogs,
                        SectionProgress* progress = nullptr);

}  // namespace kestran
