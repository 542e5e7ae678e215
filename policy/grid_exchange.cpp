/*
 * Moves values between a data grid and clipboard text. `selected_block` orders a dragged
 * selection's corners. `copy_block` writes each cell's given value, so a calculated zero is copied
 * as empty. `paste_text` drops the final line end and then plans cell writes: one value for the
 * whole selection, or a block placed from the current cell. It reads each planned write below the
 * header row with `entered_value`. Nothing is written unless every one of those writes is a value
 * the cell may hold, so a paste is all or nothing.
 */
#include "grid_exchange.h"

#include <QStringList>
#include <utility>
#include <vector>

#include "number_text.h"
#include "policy_project.h"

namespace kestran {

namespace {

struct CellWrite {
    int row;
    int col;
    QString text;
};

// Spreadsheets end every line, the last one included, and end lines with CRLF.
QString without_final_line_end(QString text) {
    // CRLF is turned into LF first, so "1\t2\r\n" ends as "1\t2". Only one final LF is chopped, so
    // a text ending in two line ends keeps an empty last line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (text.endsWith(u'\n')) text.chop(1);
    return text;
}

std::vector<CellWrite> block_writes(const Grid& data, const Grid& ids, int row, int col,
                                    const QString& text) {
    std::vector<CellWrite> writes;
    // An empty line splits into one empty field, so it plans an empty value for the current column
    // of that row if that column is editable.
    const QStringList lines = text.split(u'\n');
    for (int k = 0; k < lines.size(); ++k) {
        const int r = row + k;
        // Later lines lie further down, so the first line past the grid ends the block.
        if (r >= data.Rows()) break;
        const QStringList fields = lines[k].split(u'\t');
        for (int m = 0; m < fields.size(); ++m) {
            const int c = col + m;
            if (c >= data.Cols()) break;
            // A field that lands on a modifier column is still counted, so the fields after it
            // stay in their own columns.
            if (data_cell_editable(ids, c)) writes.push_back({r, c, fields[m]});
        }
    }
    return writes;
}

std::vector<CellWrite> value_writes(const Grid& data, const Grid& ids, const GridBlock& block,
                                    const QString& value) {
    std::vector<CellWrite> writes;
    // The selection is clipped to the grid, so a block reaching past the last row or column only
    // fills cells that exist.
    for (int r = block.top; r <= block.bottom && r < data.Rows(); ++r)
        for (int c = block.left; c <= block.right && c < data.Cols(); ++c)
            if (data_cell_editable(ids, c)) writes.push_back({r, c, value});
    return writes;
}

}  // namespace

// For example, `selected_block(5, 3, 2, 7)` gives top 2, left 3, bottom 5, right 7, whichever
// corner the drag began at.
GridBlock selected_block(int row, int col, int far_row, int far_col) {
    return {std::min(row, far_row), std::min(col, far_col), std::max(row, far_row),
            std::max(col, far_col)};
}

QString copy_block(const Grid& grid, const GridBlock& block) {
    QStringList rows;
    for (int r = block.top; r <= block.bottom; ++r) {
        QStringList cells;
        for (int c = block.left; c <= block.right; ++c) cells << given_value_text(grid, r, c);
        rows << cells.join(u'\t');
    }
    return rows.join(u'\n');
}

std::vector<RefusedCell> paste_text(Grid& data, const Grid& ids, int row, int col,
                                    const GridBlock& selection, const QString& clipboard,
                                    QChar decimal_separator) {
    const QString text = without_final_line_end(clipboard);
    // After the final line end is dropped, "12\r\n" counts as a single value too and fills every
    // editable cell of the selection.
    const bool single = !text.contains(u'\n') && !text.contains(u'\t');
    std::vector<CellWrite> writes =
        single ? value_writes(data, ids, selection, text) : block_writes(data, ids, row, col, text);
    std::vector<RefusedCell> refused;
    for (CellWrite& w : writes) {
        // A write that lands on the header row is not read as a value and is written as it came.
        if (w.row == 0) continue;
        EnteredValue entered = entered_value(w.text, decimal_separator);
        // A blank field is `Empty`. Its kept text is "", so it clears the cell.
        if (entered.value == DataValue::Empty || entered.value == DataValue::Number)
            w.text = kept_value_text(entered.text);
        else
            refused.push_back({w.row, w.col, w.text, entered.value, decimal_separator});
    }
    // One refused field stops the whole paste, and the grid is left untouched.
    if (!refused.empty()) return refused;
    for (const CellWrite& w : writes) data.setTextMatrix(w.row, w.col, w.text);
    return {};
}

}  // namespace kestran
