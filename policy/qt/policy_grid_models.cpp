#include "policy_grid_models.h"

#include <QApplication>
#include <QPalette>

#include "policy_project.h"

namespace kestran {

QVariant TickGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::DisplayRole &&
        is_ticked(grid_, index.row() + 1, index.column()))
        return QString(QChar(0x2713));
    if (index.isValid() && role == Qt::TextAlignmentRole && index.column() == 0 &&
        is_ticked(grid_, index.row() + 1, 0))
        return int(Qt::AlignCenter);
    return GridTableModel::data(index, role);
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (index.isValid() && role == Qt::BackgroundRole && !data_cell_editable(ids_, index.column()))
        return QApplication::palette().button();
    if (role == Qt::EditRole) return GridTableModel::data(index, Qt::DisplayRole);
    return GridTableModel::data(index, role);
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = GridTableModel::flags(index);
    if (index.isValid() && data_cell_editable(ids_, index.column())) f |= Qt::ItemIsEditable;
    return f;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    on_edit_(index.row() + 1, index.column(), value.toString());
    emit dataChanged(index, index);
    return true;
}

}  // namespace kestran
