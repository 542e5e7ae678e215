#pragma once

#include <QListWidget>
#include <QTableWidget>

#include "grid.h"
#include "list_model.h"

namespace kestran {

// The visible lists and grids show the logic's models: each refill copies the model whole, with
// the widget's own signals held back, and keeps the model's order (no widget sorts itself).
void show_list(const ListModel& model, QListWidget& view);
// Row 0 of the grid becomes the header; the current cell follows the grid's.
void show_grid(const Grid& grid, QTableWidget& view);
// Keeps the column widths at shares of the view's width less `reserve` pixels, and the rows as
// high as their wrapped text, whenever the view changes size.
void keep_column_shares(QTableWidget& view, std::vector<double> shares, int reserve);

}  // namespace kestran
