#pragma once

#include "grid.h"
#include "list_model.h"
#include "page_writer.h"
#include "program_state.h"
#include "table_format.h"

namespace kestran {

// Tables of the policy window's pages; `pairs` is the window's impact pair list (ImpList). On
// paper too narrow for them, each continues its columns in parts that begin with its first.

// The modifiers whose class differs between baseline and future (ModGridDiff), with the
// economics of each change.
void write_policy_scenario_table(PageWriter& page, const Grid& grid, int size);

// The total results (PolicyRep1Grid) without the sequestration years; the "Change" row (row 3)
// describes its impacts by the change statements.
void write_policy_total_table(PageWriter& page, const Grid& grid, int size,
                              const ProgramState& state, ListModel& pairs);

// The results by circumstance or by component (PolicyRep2Grid, PolicyRep3Grid): baseline and
// future rows in pairs, the name standing once beside both. `rows` starts on a baseline row.
void write_policy_breakdown_table(PageWriter& page, const Grid& grid, int size,
                                  const ProgramState& state, ListModel& pairs, RowSpan rows = {});

}  // namespace kestran
