#pragma once

#include <QString>

#include "grid.h"
#include "modifier_pages.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// Writes every cell of the grid into the first sheet of a new workbook at `path`, grid row r and
// column c in sheet row r + 1 and column c + 1: figures (scores, counts) as numbers, other texts
// as text; empty cells stay empty. Saved as `save_workbook` saves, so a failed write leaves any
// earlier file as it was. The empty text when written, else why not.
QString save_grid_workbook(const Grid& grid, const QString& path);

// "Excel": the save dialog (starting in the desktop folder) for a workbook of the grid. A name
// chosen without ".xlsx" gets it, and when a file of that fuller name exists the user is asked
// before it is replaced. The wait pointer shows while the file is written. A failed write is
// reported; nothing else is said.
void export_grid_workbook(const ProgramState& state, const Grid& grid, DialogService& dialogs,
                          const WorkbookWriter& write, BusyIndicator* busy);

}  // namespace kestran
