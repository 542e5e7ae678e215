#pragma once

#include "dialog_service.h"
#include "file_replacement.h"
#include "program_state.h"
#include "saved_result_grids.h"

namespace kestran {

// Writes the result cells stored in the open file (`current_assessment_path`, the table set of
// `xsave_scenario`) into the six grids and sets `saved_results_loaded`: 1 when the file holds
// any cell of them. Records of other grid numbers are left alone; a cell of the six whose row or
// column is no whole number in range (stored_cell_index) makes the saved results unusable. Grids
// only grow: rows, columns and cells without a record keep what they held, and a grid without
// records is left alone. A farm assessment file, or a policy project's scenario, written before the
// cell table existed gets the empty table. A file that cannot be read is reported once and counts
// as holding no results; the grids are then untouched.
void load_xsave_results_data(ProgramState& state, const StoredGridsToFill& grids,
                             DialogService& dialogs,
                             const WritableCheck& writable = path_is_writable);

}  // namespace kestran
