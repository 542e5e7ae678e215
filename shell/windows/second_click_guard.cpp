#include "second_click_guard.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace kestran {

void SecondClickGuard::arm() {
    QCoreApplication::instance()->installEventFilter(this);  // installing twice keeps one
    armed_ = true;
}

void SecondClickGuard::disarm() {
    armed_ = false;
    dropping_ = Qt::NoButton;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool SecondClickGuard::eventFilter(QObject* watched, QEvent* event) {
    // The same click reaches the application filter first for its window, then for its widget;
    // only the widgets' share decides. The event's type is read first: the filter also sees the
    // events of objects half way through their destruction, which must not be touched.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!watched->isWidgetType()) return false;
    switch (type) {
        case QEvent::MouseButtonPress:
            disarm();
            return false;
        case QEvent::MouseButtonDblClick:
            if (!armed_) return false;
            armed_ = false;
            dropping_ = static_cast<QMouseEvent*>(event)->button();
            return true;
        case QEvent::MouseButtonRelease:
            if (dropping_ == Qt::NoButton ||
                static_cast<QMouseEvent*>(event)->button() != dropping_)
                return false;
            disarm();
            return true;
        default:
            return false;
    }
}

}  // namespace kestran
