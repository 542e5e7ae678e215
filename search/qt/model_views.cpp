#include "model_views.h"

#include <QHeaderView>
#include <QSignalBlocker>

namespace kestran {

void show_list(const ListModel& model, QListWidget& view) {
    const QSignalBlocker blocker(&view);
    view.clear();
    for (int i = 0; i < model.ListCount(); ++i) view.addItem(model.List(i));
    view.setCurrentRow(model.ListIndex());
}

void show_grid(const Grid& grid, QTableWidget& view) {
    const QSignalBlocker blocker(&view);
    view.clear();
    view.setColumnCount(grid.Cols());
    view.setRowCount(grid.Rows() - 1);
    QStringList headers;
    for (int col = 0; col < grid.Cols(); ++col) headers << grid.TextMatrix(0, col);
    view.setHorizontalHeaderLabels(headers);
    for (int row = 1; row < grid.Rows(); ++row)
        for (int col = 0; col < grid.Cols(); ++col) {
            auto* item = new QTableWidgetItem(grid.TextMatrix(row, col));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            item->setTextAlignment((col == 0 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
            view.setItem(row - 1, col, item);
        }
    if (grid.Row() >= 1) view.setCurrentCell(grid.Row() - 1, grid.Col());
}

void set_column_shares(QTableWidget& view, const std::vector<double>& shares, int reserve) {
    const int width = std::max(view.viewport()->width() - reserve, 0);
    for (int col = 0; col < static_cast<int>(shares.size()) && col < view.columnCount(); ++col)
        view.setColumnWidth(col, static_cast<int>(width * shares[static_cast<std::size_t>(col)]));
}

}  // namespace kestran
