#pragma once

#include "grid.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"
#include "table_format.h"

namespace kestran {

// Grid-to-table writers of the farm report and of the other windows' pages. Each writes one
// table into the open page; `size` as size_open() takes it.

// The header row and the data rows of `rows`; the cells of the column headed "Ref" become
// links to the reference pages. `key_columns` and `numbers` as `write_table_start` takes them.
void write_grid_table_with_refs(PageWriter& page, const Grid& grid, int size, RowSpan rows = {},
                                int key_columns = -1, const RowNumbers& numbers = {});

// The totals per parent component (ParentGridDisplay) with its "Total" row.
void write_overview_table(PageWriter& page, const Grid& grid, int size, const ProgramState& state,
                          ListModel& pairs);

// The results per component (CompGridDisplay).
void write_detailed_results_table(PageWriter& page, const Grid& grid, int size,
                                  const ProgramState& state, ListModel& pairs);

// Mitigation by reduced quantities (QuantMitGrid), last row first.
void write_quantity_mitigation_table(PageWriter& page, const Grid& grid, int size,
                                     const ProgramState& state, ListModel& pairs);

}  // namespace kestran
