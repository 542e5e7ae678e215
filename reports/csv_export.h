#pragma once

#include <QString>

#include "dialog_service.h"
#include "grid.h"
#include "program_state.h"
#include "settings_store.h"

namespace kestran {

// The grid as CSV text: every row from the header row down, every cell between double quotes
// with its own quotes doubled, cells joined by ",", each line ended by carriage return and line
// feed. Cell texts are otherwise written as they stand.
QString grid_to_csv(const Grid& grid);

// Writes grid_to_csv into `path`, replacing any file of that name only when the whole text was
// written. False, with `error` telling why, when it could not be.
bool write_csv_file(const QString& path, const Grid& grid, QString* error = nullptr);

// The report window's CSV export: asks for the file (starting in the last export's folder, else
// on the desktop), remembers its folder and writes the grid. Cancel writes nothing; a file that
// cannot be written is named in a message. True when the file was written.
bool export1(const Grid& grid, ProgramState& state, SettingsStore& store, DialogService& dialogs);

}  // namespace kestran
