#pragma once

#include <QAbstractTableModel>

#include "grid.h"

namespace kestran {

// Shows a Grid in a table view: the grid's row 0 as the column headers, its further rows as
// the table's rows. The grid stays the one store of the texts; `refresh` tells the view that
// it changed.
class GridTableModel : public QAbstractTableModel {
  public:
    explicit GridTableModel(const Grid& grid, QObject* parent = nullptr)
        : QAbstractTableModel(parent), grid_(grid) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void refresh();

  private:
    const Grid& grid_;
};

}  // namespace kestran
