#include "view_place.h"

#include <QScrollBar>

namespace kestran {

namespace {

QStringList path_of(QModelIndex index) {
    QStringList path;
    for (; index.isValid(); index = index.parent()) path.prepend(index.data().toString());
    return path;
}

QModelIndex entry_at(const QAbstractItemModel& model, const QStringList& path) {
    QModelIndex entry;
    for (const QString& text : path) {
        const int rows = model.rowCount(entry);
        QModelIndex found;
        for (int row = 0; row < rows && !found.isValid(); ++row) {
            const QModelIndex child = model.index(row, 0, entry);
            if (child.data().toString() == text) found = child;
        }
        if (!found.isValid()) return {};
        entry = found;
    }
    return entry;
}

}  // namespace

ViewPlace::ViewPlace(const QAbstractItemView& view, Entries known_by)
    : known_by_(known_by),
      vertical_(view.verticalScrollBar()->value()),
      horizontal_(view.horizontalScrollBar()->value()),
      current_row_(view.currentIndex().row()),
      current_column_(view.currentIndex().column()) {
    // A grid's model may be told of a change only after its cells changed: its texts are read
    // neither here nor after.
    if (known_by_ == Entries::ByCell) return;
    current_ = path_of(view.currentIndex());
    const QModelIndex top = view.indexAt(QPoint(0, 0));
    top_ = path_of(top);
    top_offset_ = top.isValid() ? -view.visualRect(top).top() : 0;
}

void ViewPlace::put_back(QAbstractItemView& view) const {
    // The scroll bars' ranges follow the new entries only once they are laid out.
    view.doItemsLayout();
    const QModelIndex top = top_.isEmpty() ? QModelIndex() : entry_at(*view.model(), top_);
    // An entry under a collapsed node is not shown; scrolling to it would open its node.
    if (top.isValid() && view.visualRect(top).isValid()) {
        view.scrollTo(top, QAbstractItemView::PositionAtTop);
        if (view.verticalScrollMode() == QAbstractItemView::ScrollPerPixel)
            view.verticalScrollBar()->setValue(view.verticalScrollBar()->value() + top_offset_);
    } else {
        view.verticalScrollBar()->setValue(vertical_);
    }
    view.horizontalScrollBar()->setValue(horizontal_);
    const QModelIndex current = view.currentIndex();
    const bool moved = known_by_ == Entries::ByCell
                           ? current.row() != current_row_ || current.column() != current_column_
                           : path_of(current) != current_;
    if (current.isValid() && moved) view.scrollTo(current);
}

}  // namespace kestran
