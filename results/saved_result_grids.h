#pragma once

#include <array>

#include "database.h"
#include "dialog_service.h"
#include "grid.h"
#include "program_state.h"
#include "run_context.h"

namespace kestran {

// The results kept in an assessment file, in the table set that `xsave_scenario` selects: the
// farm's totals in `XSave Results` and every cell of six result grids in `XSave Results Data`.

// The six stored grids by their number in the file less one: OutputGrid, ParentGridDisplay,
// CompGridDisplay, MitPotMain, QuantMitGrid, CompGridID.
using StoredGrids = std::array<const Grid*, 6>;
using StoredGridsToFill = std::array<Grid*, 6>;
StoredGrids stored_result_grids(const RunContext& ctx);
StoredGridsToFill stored_result_grids(RunContext& ctx);

// Into an open file, inside the caller's transaction. Failures throw DatabaseError.
// Replaces the totals row with the farm's emissions and sequestration.
void write_xsave_results(Database& db, int xsave_scenario, double emissions, double sequestration);
// Replaces the cell table's content with every cell of the grids, header rows and empty cells
// included, and records beside them the core data they were worked from (`core_data`, as
// `RunContext::core_data` holds it; nothing is recorded when it is empty). A file written before
// those tables existed gets them.
void write_xsave_results_data(Database& db, int xsave_scenario, const StoredGrids& grids,
                              const QString& core_data);
// The core data the file records for the results it holds, as written above; empty when it
// records none, or when the cells were rewritten since (by a version that records nothing, or
// copied in from another file), the record then being of other results.
QString saved_results_core_data(Database& db, int xsave_scenario);

// The same into the open assessment file (`current_assessment_path`); each lands whole or not
// at all, the file keeping its earlier content on failure. Failures throw DatabaseError.
void save_xsave_results(const ProgramState& state, double emissions, double sequestration);
void save_xsave_results_data(const ProgramState& state, const RunContext& ctx);

// Totals and cells together, after a run. A failure is reported as a failed save and the run
// goes on; true when the results were saved. Nothing is written into a file another instance
// changed since this one read or wrote it: no one asked for this save, so it cannot ask either,
// and `run_results_save_skipped` says so to the report instead.
bool save_run_results(ProgramState& state, const RunContext& ctx, double emissions,
                      double sequestration, DialogService& dialogs);

}  // namespace kestran
