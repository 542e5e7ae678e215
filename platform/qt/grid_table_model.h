#pragma once

#include <QAbstractTableModel>

#include "grid.h"

class QAbstractItemView;

namespace kestran {

// Shows a Grid in a table view: the grid's row 0 as the column headers, its further rows as
// the table's rows. The grid stays the one store of the texts; `refresh` tells the view that
// it changed.
class GridTableModel : public QAbstractTableModel {
  public:
    explicit GridTableModel(const Grid& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void refresh();
    // Shows the grid's texts again, its rows and columns as the view has them, so the view keeps
    // its cells, current cell and scrolling: for a refresh inside the view's own signals, while
    // it still handles the cell it was given. A grid whose rows or columns changed since the view
    // was last given them is shown anew, as `refresh` shows it.
    void show_cells();

  private:
    const Grid& grid_;
    // The rows and columns the view was last given; none before the first reset.
    int shown_rows_ = -1;
    int shown_cols_ = -1;
};

// Makes `view`'s current cell and `grid`'s current cell (`Row`, `Col`) one, as a grid control
// has a single current cell: a click or a key in the view moves the grid's, and after every
// refresh of the view's model the view takes the grid's again. So a command that makes a row
// current (Add, Add rows, a load) leaves the keys and buttons that follow on that row, and a
// refresh keeps the row a user chose. A refresh leaves the view scrolled where it was, and
// scrolls only as far as it takes to show a current cell the command moved. While the grid's
// current row is its header row the view has no current cell. Called once the view shows the model
// of `grid`; before any handler of the window's own on the view's moves, so that those read the
// grid's cell already moved.
void keep_current_cell(QAbstractItemView& view, Grid& grid);

}  // namespace kestran
