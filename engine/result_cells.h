#pragma once

#include <QString>
#include <QStringView>
#include <optional>

#include "grid.h"

namespace kestran {

// Numbers in result grids and workspace text fields are written with the locale's decimal
// separator and read back with it.

// The number a cell holds. A cell that holds no number (the empty cell included) was written
// wrongly by an earlier step: that throws std::invalid_argument rather than passing on a figure
// nobody calculated.
double cell_number(QStringView text, QChar decimal_separator);

// An ID as IDs are compared and stored: the cell read as a single-precision number, and that
// rounded half to even where a whole number is needed. A cell beyond the range of either form
// holds no ID and throws std::invalid_argument.
float cell_id(QStringView text, QChar decimal_separator);
long long cell_whole_id(QStringView text, QChar decimal_separator);

// Readers of number cells first turn an empty cell into "0" in the grid itself.
void zero_if_empty(Grid& grid, int row, int col);
// The same for many cells of text: short texts are read into `buffer`, whose storage serves
// them all (a figure is written out anew each time, so figure cells are better read singly).
void zero_if_empty(Grid& grid, int row, int col, QString& buffer);

// The number a cell holds after an empty cell has been made "0"; text that is no number reads
// as 0, as the engine's readers of option and quantity cells take it.
double zeroed_cell_number(Grid& grid, int row, int col, QChar decimal_separator);

// The cell read as parse_number reads its text with `decimal_separator`; nothing when it holds no
// number. A figure of that mark is taken from the number it holds, without writing it out.
std::optional<double> cell_value(const Grid& grid, int row, int col, QChar decimal_separator,
                                 QString& buffer);

// Gives the target cell the source cell's text; a figure stays a figure.
void copy_cell(const Grid& source, int source_row, int source_col, Grid& target, int row, int col);

// Rewrites a number cell rounded half to even to `decimals` places; an empty cell becomes 0.
void round_cell(Grid& grid, int row, int col, int decimals, QChar decimal_separator);

}  // namespace kestran
