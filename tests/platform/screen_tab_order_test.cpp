// Tab goes through a window's controls as the screen shows them, left to right and top to
// bottom, whatever order they were made in.

#include "screen_tab_order.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "tab_walk.h"

namespace kestran {
namespace {

template <typename W>
W* made(QWidget& window, const char* name) {
    auto* widget = new W(&window);
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QStringList names_of(const std::vector<QWidget*>& widgets) {
    QStringList names;
    for (const QWidget* w : widgets) names << w->objectName();
    return names;
}

void show_active(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// A tree on the left, a column of commands beside it, a list on the right and Close below the
// tree, made in another order, as the link editors make theirs.
struct LinkEditorLike {
    QWidget window;
    QTreeWidget* tree = made<QTreeWidget>(window, "Tree");
    QListWidget* list = made<QListWidget>(window, "List");
    QPushButton* add = made<QPushButton>(window, "Add");
    QPushButton* remove = made<QPushButton>(window, "Delete");
    QPushButton* close = made<QPushButton>(window, "Close");
    QCheckBox* check = made<QCheckBox>(window, "Check");
    QPushButton* save = made<QPushButton>(window, "Save");

    LinkEditorLike() {
        auto* grid = new QGridLayout(&window);
        auto* middle = new QVBoxLayout;
        middle->addWidget(add);
        middle->addStretch();
        middle->addWidget(check);
        middle->addWidget(save);
        middle->addStretch();
        middle->addWidget(remove);
        grid->addWidget(tree, 0, 0);
        grid->addLayout(middle, 0, 1);
        grid->addWidget(list, 0, 2);
        grid->addWidget(close, 1, 0, Qt::AlignLeft);
        window.resize(600, 400);
        follow_screen_with_tab(window);
    }
};

const QStringList kLinkEditorOnScreen{"Tree", "Add", "Check", "Save", "Delete", "List", "Close"};

TEST(ScreenTabOrder, ColumnsGoLeftToRightEachTopToBottomAndTheRowBelowAfter) {
    LinkEditorLike editor;
    show_active(editor.window);
    EXPECT_EQ(names_of(screen_order(editor.window)), kLinkEditorOnScreen);
    EXPECT_EQ(test::tab_walk(*editor.tree), kLinkEditorOnScreen);
    QStringList back = kLinkEditorOnScreen.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(QStringLiteral("Tree"));
    EXPECT_EQ(test::tab_walk(*editor.tree, true), back);
}

// Rows of a form go top to bottom, each left to right; a group box's controls stay together,
// ordered so within it.
TEST(ScreenTabOrder, RowsGoTopToBottomAndAFrameKeepsItsControlsTogether) {
    QWidget window;
    auto* group = made<QGroupBox>(window, "Group");
    auto* inner_right = made<QPushButton>(*group, "InnerRight");
    auto* inner_left = made<QLineEdit>(*group, "InnerLeft");
    auto* below = made<QPushButton>(window, "Below");
    auto* second = made<QLineEdit>(window, "Second");
    auto* first = made<QLineEdit>(window, "First");
    auto* beside = made<QPushButton>(window, "Beside");
    auto* outer = new QVBoxLayout(&window);
    auto* fields = new QFormLayout;
    auto* first_row = new QHBoxLayout;
    first_row->addWidget(first);
    first_row->addWidget(beside);
    fields->addRow(QStringLiteral("First"), first_row);
    fields->addRow(QStringLiteral("Second"), second);
    outer->addLayout(fields);
    auto* group_row = new QHBoxLayout(group);
    group_row->addWidget(inner_left);
    group_row->addWidget(inner_right);
    outer->addWidget(group);
    outer->addWidget(below);
    follow_screen_with_tab(window);
    show_active(window);
    const QStringList on_screen{"First", "Beside", "Second", "InnerLeft", "InnerRight", "Below"};
    EXPECT_EQ(names_of(screen_order(window)), on_screen);
    EXPECT_EQ(test::tab_walk(*first), on_screen);
}

// A box taken first in its row, as the wizard's farm name beside its buttons, comes straight
// after the list above the row, and the row's buttons after it as the screen shows them.
TEST(ScreenTabOrder, AControlTakenFirstComesBeforeTheRestOfItsFrame) {
    QWidget window;
    auto* list = made<QListWidget>(window, "List");
    auto* row = made<QWidget>(window, "Row");
    auto* close = made<QPushButton>(*row, "Close");
    auto* name = made<QLineEdit>(*row, "Name");
    auto* next = made<QPushButton>(*row, "Next");
    auto* buttons = new QHBoxLayout(row);
    buttons->addWidget(close);
    buttons->addWidget(name);
    buttons->addWidget(next);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(list);
    column->addWidget(row);
    take_tab_first_in_frame(*name);
    follow_screen_with_tab(window);
    show_active(window);
    const QStringList order{"List", "Name", "Close", "Next"};
    EXPECT_EQ(names_of(screen_order(window)), order);
    EXPECT_EQ(test::tab_walk(*list), order);
}

// A scroll area takes the focus itself, as it does for its scrolling keys, then its controls,
// each once, in their order on the screen.
TEST(ScreenTabOrder, AScrollAreaComesBeforeItsControlsEachOnce) {
    QWidget window;
    auto* below = made<QPushButton>(window, "Below");
    auto* area = made<QScrollArea>(window, "Area");
    auto* above = made<QLineEdit>(window, "Above");
    auto* inside = new QWidget;
    auto* inner_right = made<QPushButton>(*inside, "InnerRight");
    auto* inner_left = made<QLineEdit>(*inside, "InnerLeft");
    auto* inner_row = new QHBoxLayout(inside);
    inner_row->addWidget(inner_left);
    inner_row->addWidget(inner_right);
    area->setWidget(inside);
    area->setWidgetResizable(true);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(above);
    column->addWidget(area);
    column->addWidget(below);
    follow_screen_with_tab(window);
    show_active(window);
    const QStringList on_screen{"Above", "Area", "InnerLeft", "InnerRight", "Below"};
    EXPECT_EQ(names_of(screen_order(window)), on_screen);
    EXPECT_EQ(test::tab_walk(*above), on_screen);
}

// A control shown after the window opened takes its place on the screen at the next Tab; a
// hidden one is passed over.
TEST(ScreenTabOrder, AControlShownLaterTakesItsPlace) {
    QWidget window;
    auto* shown_later = made<QPushButton>(window, "ShownLater");
    auto* last = made<QPushButton>(window, "Last");
    auto* first = made<QPushButton>(window, "First");
    auto* row = new QHBoxLayout(&window);
    row->addWidget(first);
    row->addWidget(shown_later);
    row->addWidget(last);
    shown_later->hide();
    follow_screen_with_tab(window);
    show_active(window);
    EXPECT_EQ(test::tab_walk(*first), QStringList({"First", "Last"}));
    shown_later->show();
    EXPECT_EQ(test::tab_walk(*first), QStringList({"First", "ShownLater", "Last"}));
}

// A tab widget hands its focus on to its tab bar (and a spin box's box hands it back to the spin
// box). Made before the controls shown above it, the tab widget was left where it stood in the
// chain: Tab reaching it jumped to the tab bar, passing over the controls between, or going
// round the tab bar and its page for ever. Every control is reached once a cycle, both ways.
TEST(ScreenTabOrder, AControlThatHandsItsFocusOnIsReachedInItsPlace) {
    QWidget window;
    auto* tabs = made<QTabWidget>(window, "Tabs");
    tabs->tabBar()->setObjectName(QStringLiteral("TabBar"));
    auto* count = made<QSpinBox>(window, "Count");
    auto* page = new QWidget;
    auto* in_page = made<QLineEdit>(*page, "InPage");
    auto* page_button = made<QPushButton>(*page, "PageButton");
    auto* page_column = new QVBoxLayout(page);
    page_column->addWidget(in_page);
    page_column->addWidget(page_button);
    tabs->addTab(page, QStringLiteral("One"));
    auto* search = made<QLineEdit>(window, "Search");
    auto* find = made<QPushButton>(window, "Find");
    auto* close = made<QPushButton>(window, "Close");
    auto* column = new QVBoxLayout(&window);
    auto* top_row = new QHBoxLayout;
    top_row->addWidget(search);
    top_row->addWidget(find);
    column->addLayout(top_row);
    column->addWidget(tabs);
    column->addWidget(count);
    column->addWidget(close);
    follow_screen_with_tab(window);
    show_active(window);
    const QStringList on_screen{"Search",     "Find",  "TabBar", "InPage",
                                "PageButton", "Count", "Close"};
    EXPECT_EQ(test::tab_walk(*search), on_screen);
    QStringList back = on_screen.mid(1);
    std::reverse(back.begin(), back.end());
    back.prepend(QStringLiteral("Search"));
    EXPECT_EQ(test::tab_walk(*search, true), back);
}

}  // namespace
}  // namespace kestran
