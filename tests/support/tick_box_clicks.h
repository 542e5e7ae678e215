#pragma once

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

namespace kestran::test {

// The user's click on the tick box of `entry`, scrolled into view first: press and release on
// the box, which the view hands to its delegate as it does a real click.
inline void click_tick_box(QAbstractItemView& view, const QModelIndex& entry) {
    view.scrollTo(entry);
    QStyleOptionViewItem option;
    option.initFrom(&view);
    option.rect = view.visualRect(entry);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        view.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &view);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, box.center());
}

// Space on `entry`, made the current one first, as the keyboard's user ticks it.
inline void space_on_tick_box(QAbstractItemView& view, const QModelIndex& entry) {
    view.scrollTo(entry);
    view.setCurrentIndex(entry);
    QTest::keyClick(&view, Qt::Key_Space);
}

}  // namespace kestran::test
