#pragma once

#include <functional>

#include "grid_table_model.h"

namespace kestran {

// A selection grid (`MSFlexGrid3`, `DataSelectGrid`) whose ticks are drawn as check marks.
class TickGridModel : public GridTableModel {
  public:
    explicit TickGridModel(const Grid& grid, QObject* parent = nullptr)
        : GridTableModel(grid, parent), grid_(grid) {}
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    const Grid& grid_;
};

// The data grid (`FixedModsData`): modifier cells grey and read-only, data cells edited in
// place, every change of the editor's text handed to `on_edit` as it is typed.
class DataGridModel : public GridTableModel {
  public:
    using EditHandler = std::function<void(int grid_row, int grid_col, const QString& text)>;
    DataGridModel(const Grid& data, const Grid& ids, EditHandler on_edit, QObject* parent = nullptr)
        : GridTableModel(data, parent), ids_(ids), on_edit_(std::move(on_edit)) {}
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    const Grid& ids_;
    EditHandler on_edit_;
};

}  // namespace kestran
