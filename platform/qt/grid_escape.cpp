#include "grid_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTableView>
#include <QWidget>
#include <vector>

namespace kestran {

namespace {

// Watches the application's events rather than the window's own: a grid's delegate filters its
// editor's keys and reverts the edit on Escape before the key could reach the window, and a filter
// installed later on each editor would run after the delegate's.
class GridEscape : public QObject {
  public:
    GridEscape(QWidget& window, std::initializer_list<QWidget*> cell_editors)
        : QObject(&window), window_(&window) {
        for (QWidget* editor : cell_editors) cell_editors_.emplace_back(editor);
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        if (static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape || !watched->isWidgetType())
            return false;
        auto* receiver = static_cast<QWidget*>(watched);
        if (receiver->window() != window_ || !in_grid(receiver)) return false;
        // Taken here, the key reaches neither the grid's delegate nor the window, nor a shortcut.
        event->accept();
        return true;
    }

  private:
    bool in_grid(QWidget* widget) const {
        for (QWidget* w = widget; w && w != window_; w = w->parentWidget()) {
            if (qobject_cast<QTableView*>(w)) return true;
            for (const QPointer<QWidget>& editor : cell_editors_)
                if (editor == w) return true;
        }
        return false;
    }

    QWidget* window_;
    std::vector<QPointer<QWidget>> cell_editors_;
};

}  // namespace

void keep_escape_in_grids(QWidget& window, std::initializer_list<QWidget*> cell_editors) {
    new GridEscape(window, cell_editors);
}

}  // namespace kestran
