#include "tick_box_press.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace kestran {

namespace {

constexpr const char* kWatchName = "kestran_tick_box_press";

class TickBoxPress : public QObject {
  public:
    TickBoxPress(QAbstractItemView& view) : QObject(&view), view_(view) {
        setObjectName(QLatin1String(kWatchName));
        view.viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint pos = press->position().toPoint();
        if (press->button() != Qt::LeftButton || !on_tick_box(view_, pos)) return false;
        const QModelIndex entry = view_.indexAt(pos);
        if ((entry.flags() & Qt::ItemIsEnabled) && entry != view_.currentIndex())
            view_.setCurrentIndex(entry);
        return false;
    }

  private:
    QAbstractItemView& view_;
};

}  // namespace

bool on_tick_box(const QAbstractItemView& view, const QPoint& pos) {
    const QModelIndex entry = view.indexAt(pos);
    if (!(entry.flags() & Qt::ItemIsUserCheckable)) return false;
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(entry);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    return view.style()
        ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view)
        .contains(pos);
}

void current_on_tick_box_press(QAbstractItemView& view) {
    if (!view.findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly))
        new TickBoxPress(view);
}

}  // namespace kestran
