// A list, tree or grid refilled from its model, as a window refills its views after every command:
// what stays in view, which entry is current, and whether the items were built anew.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollBar>
#include <QTableView>
#include <QTreeWidget>

#include "grid_table_model.h"
#include "list_widgets.h"
#include "tree_widgets.h"

namespace kestran {
namespace {

// A mark a test puts on an item, to tell an item kept from one built anew.
constexpr int kShownBefore = Qt::UserRole + 7;

ListModel entries(const QStringList& texts, int current) {
    ListModel model;
    for (const QString& text : texts) model.AddItem(text);
    model.setListIndex(current);
    return model;
}

QStringList numbered(int count) {
    QStringList texts;
    for (int i = 0; i < count; ++i) texts << QStringLiteral("Entry %1").arg(i, 2, 10, QChar(u'0'));
    return texts;
}

// "Entry 00" to "Entry 19" with one entry put in at `at`, or the one there taken out.
QStringList twenty_with(int at, const QString& added) {
    QStringList texts = numbered(20);
    if (added.isEmpty())
        texts.removeAt(at);
    else
        texts.insert(at, added);
    return texts;
}

// The text of the entry at the top of the view.
QString top_of(const QAbstractItemView& view) {
    return view.indexAt(QPoint(1, 1)).data().toString();
}

// A view of five rows, shown.
void five_rows(QAbstractItemView& view) {
    view.show();
    QCoreApplication::processEvents();
    view.setFixedHeight(view.sizeHintForRow(0) * 5 + 2 * view.frameWidth());
    QCoreApplication::processEvents();
}

// Twenty entries, "Entry 02" current, scrolled by the user so that "Entry 10" is at the top; then
// the window refills the list from the model the command left.
TEST(RefilledList, KeepsWhatTheUserScrolledToAndShowsOnlyACurrentEntryTheCommandChose) {
    const struct {
        const char* what;
        QStringList texts;
        int current;
        bool same_items;
        QString top;
        QString current_text;
        bool current_in_view;
    } cases[] = {
        {"the same entries", numbered(20), 2, true, "Entry 10", "Entry 02", false},
        {"an entry added above the top one", twenty_with(5, "Entry 04a"), 2, false, "Entry 10",
         "Entry 02", false},
        // The top entry gone: the scroll bar stays, so the entry after it comes up.
        {"the top entry removed", twenty_with(10, {}), 2, false, "Entry 11", "Entry 02", false},
        // Chosen by the command: scrolled just far enough to show it at the bottom.
        {"another entry made current", numbered(20), 17, true, "Entry 13", "Entry 17", true},
        {"another entry made current among new ones", twenty_with(0, "Entry 00a"), 1, false,
         "Entry 00", "Entry 00", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QListWidget view;
        show_list(entries(numbered(20), 2), view);
        five_rows(view);
        view.scrollToItem(view.item(10), QAbstractItemView::PositionAtTop);
        ASSERT_EQ(top_of(view), "Entry 10");
        view.item(0)->setData(kShownBefore, true);

        show_list(entries(c.texts, c.current), view);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.item(0)->data(kShownBefore).toBool(), c.same_items);
        EXPECT_EQ(top_of(view), c.top);
        ASSERT_NE(view.currentItem(), nullptr);
        EXPECT_EQ(view.currentItem()->text(), c.current_text);
        EXPECT_EQ(view.viewport()->rect().contains(view.visualItemRect(view.currentItem())),
                  c.current_in_view);
    }
}

// A grid of twenty rows "Entry 00" to "Entry 19" under its header, "Entry 02" current, scrolled by
// the user so that "Entry 10" is at the top; then a command changes the grid and refreshes it.
TEST(RefilledGrid, KeepsWhatTheUserScrolledToAndShowsOnlyACurrentCellTheCommandMoved) {
    const struct {
        const char* what;
        int rows;         // data rows after the command
        int current_row;  // the grid's current row after it (its header is row 0)
        int current_col;
        QString top;
        bool current_in_view;
    } cases[] = {
        {"the same cell", 20, 3, 0, "Entry 10", false},
        {"the last row deleted", 19, 3, 0, "Entry 10", false},
        // Another cell, though on the same row: shown, so the row comes up at the top.
        {"the same row, another column", 20, 3, 1, "Entry 02", true},
        // Move up from "Entry 12", which is in view: nothing to scroll.
        {"a row in view made current", 20, 12, 0, "Entry 10", true},
        // Add rows: the new last row shown, the view scrolled on only as far as that takes.
        {"a new row made current", 21, 21, 0, "Entry 16", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid grid(21, 2);
        grid.setTextMatrix(0, 0, QStringLiteral("Name"));
        for (int r = 1; r < 21; ++r)
            grid.setTextMatrix(r, 0, QStringLiteral("Entry %1").arg(r - 1, 2, 10, QChar(u'0')));
        grid.setRow(3);
        grid.setCol(0);
        GridTableModel model(grid);
        QTableView view;
        view.setModel(&model);
        keep_current_cell(view, grid);
        view.setCurrentIndex(model.index(2, 0));
        view.show();
        QCoreApplication::processEvents();
        view.setFixedHeight(view.rowHeight(0) * 5 + view.horizontalHeader()->height() +
                            2 * view.frameWidth());
        QCoreApplication::processEvents();
        view.scrollTo(model.index(10, 0), QAbstractItemView::PositionAtTop);
        ASSERT_EQ(top_of(view), "Entry 10");

        grid.setRows(c.rows + 1);
        for (int r = 21; r <= c.rows; ++r) grid.setTextMatrix(r, 0, QStringLiteral("New"));
        grid.setRow(c.current_row);
        grid.setCol(c.current_col);
        model.refresh();
        QCoreApplication::processEvents();
        EXPECT_EQ(top_of(view), c.top);
        EXPECT_EQ(view.currentIndex(), model.index(c.current_row - 1, c.current_col));
        EXPECT_EQ(view.viewport()->rect().contains(view.visualRect(view.currentIndex())),
                  c.current_in_view);
    }
}

// Ticks follow the model's Selected flags on the items already shown.
TEST(RefilledList, TicksChangeOnTheItemsShown) {
    QListWidget view;
    ListModel model = entries(numbered(3), 0);
    show_list(model, view, true);
    view.item(0)->setData(kShownBefore, true);
    EXPECT_EQ(view.item(1)->checkState(), Qt::Unchecked);
    model.setSelected(1, true);
    show_list(model, view, true);
    EXPECT_TRUE(view.item(0)->data(kShownBefore).toBool());
    EXPECT_EQ(view.item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(view.item(2)->checkState(), Qt::Unchecked);
}

// Three parents of eight children each; node 1 ("Parent 0") selected.
TreeModel parents(int count) {
    TreeModel model;
    for (int p = 0; p < count; ++p) {
        const int parent =
            model.Add(0, QStringLiteral("P%1").arg(p), QStringLiteral("Parent %1").arg(p), 1);
        for (int c = 0; c < 8; ++c)
            model.Add(parent, QStringLiteral("C%1-%2").arg(p).arg(c),
                      QStringLiteral("Child %1-%2").arg(p).arg(c), 2);
    }
    model.setSelectedItem(1);
    return model;
}

QTreeWidgetItem* item_of(QTreeWidget& view, const QString& text) {
    const QList<QTreeWidgetItem*> found =
        view.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.size() == 1 ? found.front() : nullptr;
}

// The user opened "Parent 1" and scrolled its fifth child to the top; the model's flags say
// nothing of it.
TEST(RefilledTree, TheSameNodesStayOpenedAndScrolledAsTheUserLeftThem) {
    QTreeWidget view;
    show_tree(parents(3), view);
    five_rows(view);
    item_of(view, "Parent 1")->setExpanded(true);
    view.scrollToItem(item_of(view, "Child 1-4"), QAbstractItemView::PositionAtTop);
    ASSERT_EQ(top_of(view), "Child 1-4");
    view.topLevelItem(0)->setData(0, kShownBefore, true);

    show_tree(parents(3), view);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.topLevelItem(0)->data(0, kShownBefore).toBool());
    EXPECT_TRUE(item_of(view, "Parent 1")->isExpanded());
    EXPECT_EQ(top_of(view), "Child 1-4");
    EXPECT_EQ(view.currentItem(), view.topLevelItem(0));
}

// Nodes built anew (a parent added) open as their flags say and keep the top node in place.
TEST(RefilledTree, NewNodesKeepTheTopNodeInPlace) {
    QTreeWidget view;
    TreeModel model = parents(3);
    model.node(model.index_of_key("P1")).Expanded = true;
    show_tree(model, view);
    five_rows(view);
    view.scrollToItem(item_of(view, "Child 1-4"), QAbstractItemView::PositionAtTop);
    view.topLevelItem(0)->setData(0, kShownBefore, true);

    TreeModel more = parents(4);
    more.node(more.index_of_key("P1")).Expanded = true;
    show_tree(more, view);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view.topLevelItem(0)->data(0, kShownBefore).toBool());
    EXPECT_EQ(view.topLevelItemCount(), 4);
    EXPECT_TRUE(item_of(view, "Parent 1")->isExpanded());
    EXPECT_FALSE(item_of(view, "Parent 2")->isExpanded());
    EXPECT_EQ(top_of(view), "Child 1-4");
    EXPECT_EQ(view.currentItem()->text(0), "Parent 0");
    EXPECT_EQ(view.currentItem()->data(0, kNodeImageRole).toInt(), 1);
}

}  // namespace
}  // namespace kestran
