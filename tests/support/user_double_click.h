#pragma once

#include <QAbstractItemView>
#include <QTest>

namespace kestran::test {

// A double-click on `entry` as the desktop reports one: press, release, double-click, release,
// all at the entry's centre. The first click goes through whatever the view does on a click
// (a rebuild among them) before the double-click arrives.
inline void user_double_click(QAbstractItemView& view, const QModelIndex& entry) {
    view.scrollTo(entry);
    const QPoint at = view.visualRect(entry).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(view.viewport(), Qt::LeftButton, {}, at);
}

}  // namespace kestran::test
