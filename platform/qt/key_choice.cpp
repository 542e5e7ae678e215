#include "key_choice.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QPersistentModelIndex>
#include <QPointer>

namespace kestran {

namespace {

// Keys that take an action of their own in the windows (Enter a list's command, Tab and Escape
// the focus and the window): they go their usual way.
bool leaves_entries(int key) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            return false;
    }
}

// Hands the view each other key itself and chooses the entry the key made current once the view
// is done with the key. Chosen any earlier, from the view's signal of the move, the choice would
// come before the view selects the entry, and a refused one would be selected all the same after
// its current entry had been put back.
class KeyChoice : public QObject {
  public:
    KeyChoice(QAbstractItemView& view, std::function<bool(const QModelIndex&)> choose)
        : QObject(&view), view_(view), choose_(std::move(choose)) {
        view.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &view_ || event->type() != QEvent::KeyPress ||
            leaves_entries(static_cast<QKeyEvent*>(event)->key()))
            return false;
        const QPersistentModelIndex before = view_.currentIndex();
        const QPointer<QAbstractItemView> view = &view_;
        // The view's own handling; whether the key was taken stays on the event, so a key the
        // view leaves goes on to its parents as it would have.
        static_cast<QObject&>(view_).event(event);
        if (!view) return true;
        const QPersistentModelIndex chosen = view->currentIndex();
        if (!chosen.isValid() || chosen == before) return true;
        // Held here: what the handler opens or closes may take the view, and this filter, with it.
        const std::function<bool(const QModelIndex&)> choose = choose_;
        if (choose(chosen) || !view || !before.isValid()) return true;
        if (chosen == view->currentIndex()) view->setCurrentIndex(before);
        return true;
    }

  private:
    QAbstractItemView& view_;
    std::function<bool(const QModelIndex&)> choose_;
};

}  // namespace

void choose_on_keys(QAbstractItemView& view, std::function<bool(const QModelIndex&)> choose) {
    new KeyChoice(view, std::move(choose));
}

}  // namespace kestran
