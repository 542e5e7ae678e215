#include "double_click.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

namespace kestran {

namespace {

// Watches the view's cells. The desktop reports a double-click as press, release, double-click,
// release; the double-click stands in for the second press. An item view compares it with the
// entry the first press was on, which a rebuild in between has taken away, and then treats it
// as a press only. So the filter takes the double-click itself: on the current entry it acts as
// the view would; on another it first hands the view the press, as the view would, and lets the
// release end that click. It acts once the button is released, so that no handling of the click
// undoes what the double-click opened.
class DoubleClickFilter : public QObject {
  public:
    DoubleClickFilter(QAbstractItemView& view, std::function<void(const QModelIndex&)> act)
        : QObject(&view), view_(view), cells_(view.viewport()), act_(std::move(act)) {
        cells_->installEventFilter(this);
    }

    // Only the mouse's events are looked at: others come while the view is being destroyed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != cells_) return false;
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                pending_ = false;
                return false;
            case QEvent::MouseButtonDblClick: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                if (mouse->button() != Qt::LeftButton) return false;
                at_ = mouse->position().toPoint();
                pressed_ = view_.indexAt(at_) != view_.currentIndex();
                if (pressed_) {
                    QMouseEvent press(QEvent::MouseButtonPress, mouse->position(),
                                      mouse->scenePosition(), mouse->globalPosition(),
                                      mouse->button(), mouse->buttons(), mouse->modifiers(),
                                      mouse->pointingDevice());
                    QCoreApplication::sendEvent(cells_, &press);
                }
                // Set after the press, which passes through this filter too.
                pending_ = true;
                return true;
            }
            case QEvent::MouseButtonRelease: {
                if (!pending_ || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
                    return false;
                pending_ = false;
                const QPointer<QAbstractItemView> view = &view_;
                // The click the press began ends first, which may rebuild the view once more;
                // the entry is then the one now under the pointer.
                if (pressed_) QCoreApplication::sendEvent(cells_, event);
                if (!view) return true;
                const QModelIndex entry = view->indexAt(at_);
                if (!entry.isValid() || !(entry.flags() & Qt::ItemIsEnabled)) return true;
                // Held here: what it opens or closes may take the view, and this filter, with it.
                const std::function<void(const QModelIndex&)> act = act_;
                act(entry);
                return true;
            }
            default:
                return false;
        }
    }

  private:
    QAbstractItemView& view_;
    QWidget* cells_;
    std::function<void(const QModelIndex&)> act_;
    bool pending_ = false;
    bool pressed_ = false;
    QPoint at_;
};

}  // namespace

void on_double_click(QAbstractItemView& view, std::function<void(const QModelIndex&)> act) {
    new DoubleClickFilter(view, std::move(act));
}

void edit_on_double_click(QAbstractItemView& view) {
    view.setEditTriggers(view.editTriggers() & ~QAbstractItemView::DoubleClicked);
    on_double_click(view, [&view](const QModelIndex& entry) {
        if (entry.flags() & Qt::ItemIsEditable) view.edit(entry);
    });
}

}  // namespace kestran
