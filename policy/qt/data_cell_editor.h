#pragma once

#include <QStyledItemDelegate>
#include <functional>

namespace kestran {

// The data grid's cell editor (`Text2`): a line edit over the cell that takes digits and one
// decimal separator, writes every change straight into the cell, and on Enter closes and asks
// the window to step down a row. `pending_edit_text`, when set, replaces the cell's text as the
// edit opens (the key that started it). A pasted or dropped number is held without its group
// separators, as its keys would have typed it. A text the editor would not take
// (`data_editor_text`), however it came (keys, Ctrl+V, its menu, a middle click, a drop), leaves
// the editor and the cell as they were and is handed to `refused` once the change is undone.
class DataCellEditor : public QStyledItemDelegate {
  public:
    using Closed = std::function<void(int grid_row, int grid_col, const QString& text)>;
    DataCellEditor(std::function<QChar()> separator, Closed closed, std::function<void()> on_enter,
                   Closed refused, QObject* parent = nullptr);

    QString pending_edit_text;
    bool editing() const { return open_editors_ > 0; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<QChar()> separator_;
    Closed closed_;
    std::function<void()> on_enter_;
    Closed refused_;
    mutable int open_editors_ = 0;
    bool tabbing_ = false;
};

}  // namespace kestran
