#pragma once

#include <QAbstractItemView>
#include <QTest>

namespace kestran::test {

// A double-click at `at` in the view's cells, on whatever shows there, as the desktop reports
// one: press, release, double-click, release. The first click goes through whatever the view
// does on a click (a rebuild among them) before the double-click arrives.
inline void user_double_click_at(QAbstractItemView& view, QPoint at) {
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
}

// The same at the centre of `entry`, scrolled into view first.
inline void user_double_click(QAbstractItemView& view, const QModelIndex& entry) {
    view.scrollTo(entry);
    user_double_click_at(view, view.visualRect(entry).center());
}

}  // namespace kestran::test
