#pragma once

#include <xlsxwriter.h>

#include <QChar>
#include <QString>

namespace kestran {

// Writes `text` into the sheet cell at `row` and `col` (from 0) as a spreadsheet takes a typed
// text: a number written as the program writes numbers (with `decimal_separator`) goes in as that
// number, any other text as text, so reading the cell back gives the same text. An empty text
// leaves the cell empty.
lxw_error write_sheet_cell(lxw_worksheet* sheet, int row, int col, const QString& text,
                           QChar decimal_separator);

}  // namespace kestran
