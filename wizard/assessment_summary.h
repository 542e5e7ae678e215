#pragma once

#include <QStringList>
#include <optional>

#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// What the main window's summary page lists of the open assessment.
struct AssessmentItems {
    ListModel List1{true};  // enterprises' descriptions
    ListModel List2{true};  // sub-components' names
    // "modifier: class, class", ItemData the class listed last.
    ListModel List3{true};
    // Title row "Item", "Value", ""; then description, value and units per quantity, sorted by
    // description read as a number, largest first, equal ones in text order.
    Grid MSFlexGrid1{1, 3};
    // The kg N moved to urea N when the file is of the earlier treated-urea form.
    std::optional<double> urea_moved;
    // What the file ticks or gives that the core database lacks, one sentence each.
    QStringList not_in_core;
};

// Reads the selections and quantities of the farm assessment file at `current_assessment_path`
// (always its plain tables). A missing table lists nothing; a ticked code the run does not use
// (`ticked_codes`) is not listed but named in `not_in_core`, as is a data item the core
// database lacks. Failures to read the file throw DatabaseError, a file that fails SQLite's
// integrity check `DamagedFileError`.
AssessmentItems load_assessment_items(const ProgramState& state);

}  // namespace kestran
