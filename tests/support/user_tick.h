#pragma once

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace kestran::test {

// A click on the tick box of `entry`, where the view's style draws it, as the user ticks or
// unticks an entry with the mouse; the entry is scrolled into view first.
inline void user_tick(QAbstractItemView& view, const QModelIndex& entry) {
    view.scrollTo(entry);
    QStyleOptionViewItem option;
    option.initFrom(view.viewport());
    option.rect = view.visualRect(entry);
    option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box =
        view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
}

}  // namespace kestran::test
