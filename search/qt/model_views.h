#pragma once

#include <QTableWidget>

#include "grid.h"
#include "list_widgets.h"

namespace kestran {

// The visible grids show the logic's models: each refill copies the model whole, with the
// widget's own signals held back. Row 0 of the grid becomes the header; the current cell follows
// the grid's. The header and column 0 are fixed: no click or key makes a cell of them current
// or selects it, so a command acting on the current cell acts where the last data cell clicked
// left it.
void show_grid(const Grid& grid, QTableWidget& view);
// Keeps the column widths at shares of the view's width less `reserve` pixels, widened where a
// header or text needs more (up to a third of the view), and the rows as high as their wrapped
// text, whenever the view changes size or is refilled by `show_grid`.
void keep_column_shares(QTableWidget& view, std::vector<double> shares, int reserve);

}  // namespace kestran
