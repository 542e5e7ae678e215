#pragma once

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kestran::test {

// The object names of the controls of `first`'s window that Tab (or Shift+Tab) reaches, pressed
// as the user presses it from `first`, until the focus comes back to `first`, or leaves the
// window: `first` itself first. The window is active.
inline QStringList tab_walk(QWidget& first, bool backwards = false, int most = 80) {
    first.setFocus(Qt::TabFocusReason);
    QStringList names{first.objectName()};
    for (int i = 0; i < most; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (!focus) break;
        if (backwards)
            QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        else
            QTest::keyClick(focus, Qt::Key_Tab);
        QWidget* reached = QApplication::focusWidget();
        if (!reached || reached == &first || reached->window() != first.window()) break;
        names << reached->objectName();
    }
    return names;
}

}  // namespace kestran::test
