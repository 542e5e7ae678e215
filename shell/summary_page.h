#pragma once

#include <QString>

#include "assessment_summary.h"
#include "grid.h"
#include "page_writer.h"

namespace kestran {

// The page shown while an assessment file is read: "Opening file..." and the loading picture.
bool write_loading_page(PageWriter& page, const QString& path);

// The summary of the open assessment: the edit and run links ("edit.xx2", "run.xx1"), the
// file's name, the farm name when there is one, the selections and the quantities.
bool write_summary_page(PageWriter& page, const QString& path, const QString& assessment_path,
                        const QString& farm_name, const AssessmentItems& items,
                        QChar decimal_separator);

// The enterprises, components and modifiers as a three-row table; `size` 0, 1 or 2 (two sizes
// smaller, one, normal). An empty list gives an empty list cell.
void write_assessment_items_table(PageWriter& page, const AssessmentItems& items, int size);

// The quantities grid as a table without its last column (the unit): row 0 in bold, the value
// of every later row as a number with its unit's suffix, a fraction unit as a percentage.
void write_data_values_table(PageWriter& page, const Grid& grid, int size, QChar decimal_separator);

}  // namespace kestran
