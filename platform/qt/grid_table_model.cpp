#include "grid_table_model.h"

#include <QAbstractItemView>
#include <QSignalBlocker>
#include <memory>
#include <optional>

#include "view_place.h"

namespace kestran {

int GridTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : std::max(grid_.Rows() - 1, 0);
}

int GridTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : grid_.Cols();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole)) return {};
    return grid_.TextMatrix(index.row() + 1, index.column());
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    return section < grid_.Cols() ? grid_.TextMatrix(0, section) : QVariant();
}

GridTableModel::GridTableModel(const Grid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid) {
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        shown_rows_ = rowCount();
        shown_cols_ = columnCount();
    });
}

void GridTableModel::refresh() {
    beginResetModel();
    endResetModel();
}

void GridTableModel::show_cells() {
    if (rowCount() != shown_rows_ || columnCount() != shown_cols_) {
        refresh();
        return;
    }
    if (shown_rows_ > 0 && shown_cols_ > 0)
        emit dataChanged(index(0, 0), index(shown_rows_ - 1, shown_cols_ - 1));
}

void keep_current_cell(QAbstractItemView& view, Grid& grid) {
    QItemSelectionModel* selection = view.selectionModel();
    QAbstractItemModel* model = view.model();
    QObject::connect(selection, &QItemSelectionModel::currentChanged, &view,
                     [&grid](const QModelIndex& current) {
                         if (!current.isValid()) return;
                         grid.setRow(current.row() + 1);
                         grid.setCol(current.column());
                     });
    // A refresh leaves the grid scrolled as the user left it; it scrolls only to show a cell a
    // command made current.
    auto place = std::make_shared<std::optional<ViewPlace>>();
    QObject::connect(model, &QAbstractItemModel::modelAboutToBeReset, &view,
                     [&view, place] { place->emplace(view, ViewPlace::Entries::ByCell); });
    // Runs after the view's own handling of the reset, which forgot its current cell.
    QObject::connect(model, &QAbstractItemModel::modelReset, &view, [&view, &grid, model, place] {
        const QModelIndex cell = model->index(grid.Row() - 1, grid.Col());
        if (grid.Row() >= 1 && cell.isValid()) {
            // The cell is the grid's already: the window's handlers of a move have nothing to
            // follow, and one that refreshes would start the reset over.
            const QSignalBlocker quiet(view.selectionModel());
            view.setCurrentIndex(cell);
        }
        if (*place) (*place)->put_back(view);
        place->reset();
    });
}

}  // namespace kestran
