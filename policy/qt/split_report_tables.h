#pragma once

#include "split_report.h"

namespace kestran {

// The program's reading of a scenario for its pane: the main window's summary lists of the farm
// assessment file (`load_assessment_items`), written as the items table, an empty paragraph and
// the data values table.
ScenarioTablesReader assessment_tables_reader();

}  // namespace kestran
