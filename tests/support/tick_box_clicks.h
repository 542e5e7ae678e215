#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <algorithm>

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

// The texts of the view's top-level entries, each with "+" when ticked and "-" when not.
inline QStringList shown_ticks(const QAbstractItemView& view) {
    QStringList ticks;
    const QAbstractItemModel& model = *view.model();
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex entry = model.index(r, 0);
        ticks << entry.data().toString() +
                     (entry.data(Qt::CheckStateRole).toInt() == Qt::Checked ? "+" : "-");
    }
    return ticks;
}

// The same ticks with the one of `text` turned; empty when there is no entry `text`.
inline QStringList with_tick_turned(QStringList ticks, const QString& text) {
    for (QString& tick : ticks)
        if (tick.chopped(1) == text) {
            tick = text + (tick.endsWith('+') ? "-" : "+");
            return ticks;
        }
    return {};
}

enum class TickBy { Click, Space };

// The user ticks the top-level entry `text` with the mouse on its box or with Space; false when
// the view has no such entry.
inline bool tick_by_user(QAbstractItemView& view, const QString& text, TickBy by) {
    const QModelIndexList found =
        view.model()->match(view.model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty()) return false;
    if (by == TickBy::Click)
        click_tick_box(view, found[0]);
    else
        space_on_tick_box(view, found[0]);
    return true;
}

// With `current` the current top-level entry, a click on the tick box of `clicked` turns its tick
// and makes it current, so that Space then turns that entry back, and no other.
inline void expect_box_click_makes_its_entry_current(QAbstractItemView& view, int current,
                                                     int clicked) {
    const QAbstractItemModel& model = *view.model();
    ASSERT_LT(std::max(current, clicked), model.rowCount());
    view.setCurrentIndex(model.index(current, 0));
    const QStringList start = shown_ticks(view);
    const QString text = model.index(clicked, 0).data().toString();
    click_tick_box(view, model.index(clicked, 0));
    EXPECT_EQ(view.currentIndex().row(), clicked);
    EXPECT_EQ(shown_ticks(view), with_tick_turned(start, text));
    QTest::keyClick(&view, Qt::Key_Space);
    EXPECT_EQ(view.currentIndex().row(), clicked);
    EXPECT_EQ(shown_ticks(view), start);
}

}  // namespace kestran::test
