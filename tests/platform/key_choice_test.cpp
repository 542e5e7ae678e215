// A tree or list whose entries are chosen by a click, moved by the keyboard: the entry a key
// makes current is chosen as a click chooses it, and a refused choice leaves the highlight where
// it was.

#include "key_choice.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace kestran {
namespace {

// A list of five entries whose click handler is `choose`, shown, "Barley" current.
struct ChoosingList {
    QListWidget view;
    QStringList chosen;
    bool refuse = false;

    ChoosingList() {
        view.addItems({QStringLiteral("Apples"), QStringLiteral("Barley"), QStringLiteral("Clover"),
                       QStringLiteral("Dairy cows"), QStringLiteral("Eggs")});
        view.setCurrentRow(1);
        choose_on_keys(view, [this](const QModelIndex& entry) {
            chosen << entry.data().toString();
            return !refuse;
        });
        view.show();
        view.setFocus();
    }
    QString current() const { return view.currentItem() ? view.currentItem()->text() : QString(); }
};

TEST(KeyChoice, EveryKeyThatMovesTheHighlightChoosesTheEntryItReaches) {
    const struct {
        const char* keys;
        std::function<void(QListWidget&)> press;
        QStringList chosen;
    } cases[] = {
        {"Down", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Down); }, {"Clover"}},
        {"Up", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Up); }, {"Apples"}},
        {"Down, Down", [](QListWidget& v) {
             QTest::keyClick(&v, Qt::Key_Down);
             QTest::keyClick(&v, Qt::Key_Down);
         }, {"Clover", "Dairy cows"}},
        {"End", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_End); }, {"Eggs"}},
        {"Home", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Home); }, {"Apples"}},
        {"a typed letter", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_D); },
         {"Dairy cows"}},
        // Keys that move nothing choose nothing, the current entry included.
        {"Up at the top", [](QListWidget& v) {
             QTest::keyClick(&v, Qt::Key_Home);
             QTest::keyClick(&v, Qt::Key_Up);
         }, {"Apples"}},
        {"Enter", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Return); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        ChoosingList list;
        c.press(list.view);
        EXPECT_EQ(list.chosen, c.chosen);
        if (!c.chosen.isEmpty()) EXPECT_EQ(list.current(), c.chosen.back());
    }
}

// What the program makes current, and what the mouse does (which the view's click handler
// answers), is no keyboard choice.
TEST(KeyChoice, MovesOfTheProgramAndTheMouseChooseNothing) {
    ChoosingList list;
    list.view.setCurrentRow(3);
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                      list.view.visualItemRect(list.view.item(0)).center());
    EXPECT_EQ(list.current(), QStringLiteral("Apples"));
    EXPECT_TRUE(list.chosen.isEmpty());
    // A key chooses on its press; a click while it is held, and its release, choose nothing.
    QTest::keyPress(&list.view, Qt::Key_Down);
    EXPECT_EQ(list.chosen, QStringList{QStringLiteral("Barley")});
    QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {},
                      list.view.visualItemRect(list.view.item(4)).center());
    QTest::keyRelease(&list.view, Qt::Key_Down);
    EXPECT_EQ(list.chosen, QStringList{QStringLiteral("Barley")});
    EXPECT_EQ(list.current(), QStringLiteral("Eggs"));
}

// A refused choice (a question answered Cancel) puts the highlight back on the entry before the
// key, so what is highlighted is always what the commands act on; a handler that makes another
// entry current itself keeps it.
TEST(KeyChoice, ARefusedChoiceGivesTheHighlightBack) {
    {
        ChoosingList list;
        list.refuse = true;
        QTest::keyClick(&list.view, Qt::Key_Down);
        EXPECT_EQ(list.chosen, QStringList{QStringLiteral("Clover")});
        EXPECT_EQ(list.current(), QStringLiteral("Barley"));
        EXPECT_EQ(list.view.selectedItems(), QList<QListWidgetItem*>{list.view.item(1)});
        // The entry put back is no choice of the user's.
        EXPECT_EQ(list.chosen.size(), 1);
    }
    {
        QListWidget view;
        view.addItems({QStringLiteral("Apples"), QStringLiteral("Barley"), QStringLiteral("Clover")});
        view.setCurrentRow(0);
        choose_on_keys(view, [&view](const QModelIndex&) {
            view.setCurrentRow(2);
            return false;
        });
        view.show();
        QTest::keyClick(&view, Qt::Key_Down);
        EXPECT_EQ(view.currentRow(), 2);
    }
}

// In a tree the arrows open branches and step into them: each node reached is chosen.
TEST(KeyChoice, TheTreesArrowsChooseEachNodeTheyReach) {
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (const char* root : {"Arable land", "Beef cattle", "Dairy cows"}) {
        auto* item = new QTreeWidgetItem(&tree, {QString::fromLatin1(root)});
        for (const char* child : {": housed", ": grazing"})
            new QTreeWidgetItem(item, {QString::fromLatin1(root) + QString::fromLatin1(child)});
    }
    tree.setCurrentItem(tree.topLevelItem(0));
    QStringList chosen;
    choose_on_keys(tree, [&chosen](const QModelIndex& node) {
        chosen << node.data().toString();
        return true;
    });
    tree.show();
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down,
                        Qt::Key_Left})
        QTest::keyClick(&tree, key);
    EXPECT_EQ(chosen, QStringList({"Beef cattle", "Dairy cows", "Dairy cows: housed",
                                   "Dairy cows: grazing", "Dairy cows"}));
    EXPECT_EQ(tree.currentItem()->text(0), QStringLiteral("Dairy cows"));
}

}  // namespace
}  // namespace kestran
