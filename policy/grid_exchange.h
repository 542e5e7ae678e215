#pragma once

#include <QString>
#include <vector>

#include "data_values.h"
#include "grid.h"

namespace kestran {

// The cells between the current cell and the selection's far corner, whichever way it was
// dragged: rows top..bottom and columns left..right, inclusive.
struct GridBlock {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};
GridBlock selected_block(int row, int col, int far_row, int far_col);

// The block as clipboard text: cells joined by TAB, rows by LF, nothing before or after; a zero
// the calculation wrote into an empty cell is copied as the empty cell it stands for, so that
// pasting it gives no value the user did not.
QString copy_block(const Grid& grid, const GridBlock& block);

// Pastes clipboard text into the data grid. A text without TAB or LF is one value for every
// editable cell of `selection`; any other text is a block of lines (LF or CRLF; one final line
// end is no further line) and TAB-separated fields placed from the current cell (`row`, `col`):
// fields past the last column are dropped, lines past the last row end the paste, and cells of
// modifier columns (no id in row 0 of `ids`) keep their text. A field meant for a data cell below
// the header row is read as typing reads it (`entered_value`, the machine's decimal mark
// `decimal_separator`) and the cell keeps it without group separators; when any such field is no
// value the cell may hold, nothing is pasted and every such cell is returned, in row order.
std::vector<RefusedCell> paste_text(Grid& data, const Grid& ids, int row, int col,
                                    const GridBlock& selection, const QString& clipboard,
                                    QChar decimal_separator);

}  // namespace kestran
