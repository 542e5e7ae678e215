// The controls Tab and Shift+Tab took the focus to in a window, for the tests of held keys.
#pragma once

#include <QApplication>
#include <QFocusEvent>
#include <QStringList>
#include <QWidget>

namespace kestran::test {

// Notes the object name of each control of `window` that Tab or Shift+Tab takes the focus to,
// in turn, while it lives.
class TabbedTo : public QObject {
  public:
    explicit TabbedTo(QWidget& window) : window_(window) { qApp->installEventFilter(this); }

    QStringList names;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn || !watched->isWidgetType()) return false;
        const auto* widget = static_cast<QWidget*>(watched);
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Only the controls: the window itself is no stop of Tab.
        if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) &&
            !widget->isWindow() && widget->window() == &window_)
            names << widget->objectName();
        return false;
    }

  private:
    QWidget& window_;
};

// The controls `steps` presses of Tab take the focus to, going round `cycle` (a `tab_walk`) from
// its first.
inline QStringList round_from_first(const QStringList& cycle, int steps) {
    QStringList reached;
    for (int i = 1; i <= steps; ++i) reached << cycle[i % cycle.size()];
    return reached;
}

}  // namespace kestran::test
