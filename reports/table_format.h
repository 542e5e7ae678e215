#pragma once

#include <algorithm>
#include <limits>

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "grid.h"
#include "page_writer.h"

namespace kestran {

// Pieces every grid-to-table writer shares.

// Size 0 writes cell texts two sizes smaller, 1 one size, any other value at normal size.
QString size_open(int size);
QString size_close(int size);

// The data rows (below the header row) a table writer takes: `count` rows from row `first`.
// A grid of tens of thousands of rows is more than a page browser can hold.
struct RowSpan {
    int first = 1;
    int count = std::numeric_limits<int>::max();
    // The last row taken of a grid of `rows` rows, header included.
    int last(int rows) const {
        return static_cast<int>(std::min<long long>(rows - 1, 0LL + first + count - 1));
    }
};

// The numbers of a table's rows below its header, from `first`, under `heading`: printed where
// the key columns that name the rows do not all fit the paper (`kRowNumbersAttribute`). None
// while `heading` is empty.
struct RowNumbers {
    QString heading;
    int first = 1;
};

// The shared table start; `css_class`, when given, names the table for a page's style sheet.
// `key_columns` >= 0 lets the table continue its columns on following parts of the paper, each
// beginning again with that many first columns (`kKeyColumnsAttribute`), or with `numbers`.
void write_table_start(PageWriter& page, const QString& css_class = {}, int key_columns = -1,
                       const RowNumbers& numbers = {});
void write_table_end(PageWriter& page);

// "<td valign=top><font face=Verdana>" with the size and optional bold around `html`.
QString cell_line(const QString& html, int size, bool bold);

// Writes a table of the grid: the rows in `rows` order, the columns in `columns`, each cell in
// the shared cell form. Row 0 and empty cells are written as stored; `cell` gives the HTML of
// every other cell; `bold` tells which rows are bold.
void write_grid_rows(PageWriter& page, const Grid& grid, int size, const std::vector<int>& rows,
                     const std::vector<int>& columns, const std::function<bool(int)>& bold,
                     const std::function<QString(int, int)>& cell, int key_columns = -1);

// 0, 1, ..., count - 1: every row or every column.
std::vector<int> every_index(int count);

// A cell written as stored: page-safe, and "&nbsp;" for the empty cell.
QString stored_cell_html(const QString& text);

// The number a result cell holds, read with either decimal mark (cells carry no group
// separators); nothing for text that is no number.
std::optional<double> cell_value(const QString& text);

// A sequestration cell: "&nbsp;" for zero; otherwise the value, with " (for N years)" when
// `with_years` is set and the years cell is neither empty nor "0".
QString sequestration_cell_html(const QString& value, const QString& years, bool with_years);

}  // namespace kestran
