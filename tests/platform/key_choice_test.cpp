// A tree, list or box whose entries are chosen by a click, moved by the keyboard: the entry a
// key makes current is chosen as a click chooses it, a typed word chooses once, when the typing
// pauses, and a refused choice leaves the highlight where it was.

#include "key_choice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "event_waits.h"
#include "typed_words.h"

namespace kestran {
namespace {

// Whether a key is down on a widget, seen before the widget's other filters.
class KeyDown : public QObject {
  public:
    bool down = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) down = true;
        if (event->type() == QEvent::KeyRelease) down = false;
        return false;
    }
};

// Entries of which several begin alike.
const QStringList kFarmEntries{"Apples", "Barley",  "Clover",    "Dairy cows",
                               "Dairy goats", "Eggs", "Grassland", "Poultry"};

// A list of entries whose click handler is `choose`, shown, "Barley" current.
struct ChoosingList {
    QListWidget view;
    QStringList chosen;
    bool refuse = false;
    // A choice made while a key was down, as a held key's would be.
    bool chosen_while_down = false;
    KeyDown key;

    explicit ChoosingList(const QStringList& entries = {"Apples", "Barley", "Clover",
                                                        "Dairy cows", "Eggs"}) {
        view.addItems(entries);
        view.setCurrentRow(1);
        choose_on_keys(view, [this](const QModelIndex& entry) {
            chosen << entry.data().toString();
            chosen_while_down = chosen_while_down || key.down;
            return !refuse;
        });
        view.installEventFilter(&key);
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
        ChoosingList list(kFarmEntries);
        list.refuse = true;
        test::send_keys(list.view, test::word_keys("dairy g"), [&] { return !list.chosen.isEmpty(); });
        EXPECT_EQ(list.chosen, QStringList{QStringLiteral("Dairy goats")});
        EXPECT_EQ(list.current(), QStringLiteral("Barley"));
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

// A word typed at a user's pace, or a letter held down as X repeats it, chooses once: the entry
// it reached, once the typing has paused after its last key came up. Chosen on each letter,
// "dairy g" would have chosen "Dairy cows" on its "d"; the held "d" each entry it passed, and
// chosen on a pause counted from a press, the held "d" would have chosen in X's repeat delay.
TEST(KeyChoice, AWordOrAHeldLetterChoosesOnceTheEntryItReachedWhenTheTypingPauses) {
    const struct {
        const char* typed;
        std::vector<test::SentKey> keys;
        const char* reached;  // none: where the held key's repeats stopped
    } cases[] = {
        {"dairy g", test::word_keys(QStringLiteral("dairy g")), "Dairy goats"},
        {"Dairy G, with Shift", test::word_keys(QStringLiteral("Dairy G")), "Dairy goats"},
        {"poultry", test::word_keys(QStringLiteral("poultry")), "Poultry"},
        {"e", test::word_keys(QStringLiteral("e")), "Eggs"},
        {"d held", test::held_keys(u'd'), nullptr},
        {"c held", test::held_keys(u'c', 700), "Clover"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ChoosingList list(kFarmEntries);
        test::send_keys(list.view, c.keys, [&] { return !list.chosen.isEmpty(); });
        ASSERT_EQ(list.chosen.size(), 1) << list.chosen.join(u',').toStdString();
        EXPECT_EQ(list.chosen.front(), list.current());
        if (c.reached) {
            EXPECT_EQ(list.current(), QString::fromLatin1(c.reached));
        }
        EXPECT_FALSE(list.chosen_while_down);
    }
}

// A space inside a word is one of its letters: in a list of tick boxes "dairy g" ticks nothing on
// its way to "Dairy goats" (handed to the list, its space ticked "Dairy cows"). Outside a word,
// Space ticks the current entry as before.
TEST(KeyChoice, ASpaceInsideAWordFindsOnAndTicksNoBox) {
    ChoosingList list(kFarmEntries);
    const auto ticked = [&list] {
        QStringList ticked;
        for (int i = 0; i < list.view.count(); ++i)
            if (list.view.item(i)->checkState() == Qt::Checked) ticked << list.view.item(i)->text();
        return ticked;
    };
    for (int i = 0; i < list.view.count(); ++i) {
        list.view.item(i)->setFlags(list.view.item(i)->flags() | Qt::ItemIsUserCheckable);
        list.view.item(i)->setCheckState(Qt::Unchecked);
    }
    test::send_keys(list.view, test::word_keys(QStringLiteral("dairy g")),
                    [&] { return !list.chosen.isEmpty(); });
    EXPECT_EQ(list.chosen, QStringList{QStringLiteral("Dairy goats")});
    EXPECT_EQ(ticked(), QStringList());
    QTest::keyClick(&list.view, Qt::Key_Space);
    EXPECT_EQ(ticked(), QStringList{QStringLiteral("Dairy goats")});
}

// A view deleted while a word waits for its pause (its window closed at once) is left alone: the
// focus it loses as it goes is no move of the user's, and the view is no longer there to ask.
TEST(KeyChoice, AViewDeletedBeforeTheWordsPauseIsLeftAlone) {
    auto list = std::make_unique<ChoosingList>(kFarmEntries);
    list->view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list->view));
    ASSERT_TRUE(list->view.hasFocus());
    QTest::keyClicks(&list->view, QStringLiteral("dairy g"));
    ASSERT_EQ(list->current(), QStringLiteral("Dairy goats"));
    list.reset();
    QTest::qWait(2 * QApplication::keyboardInputInterval());
}

// A tree finds its open nodes by a word as a list finds its entries.
TEST(KeyChoice, AWordTypedIntoATreeChoosesTheNodeItReachedOnce) {
    QTreeWidget tree;
    tree.setHeaderHidden(true);
    for (const char* root : {"Arable land", "Dairy cows", "Grassland", "Poultry"}) {
        auto* item = new QTreeWidgetItem(&tree, {QString::fromLatin1(root)});
        new QTreeWidgetItem(item, {QString::fromLatin1(root) + QStringLiteral(": housed")});
    }
    tree.expandAll();
    tree.setCurrentItem(tree.topLevelItem(1)->child(0));
    QStringList chosen;
    choose_on_keys(tree, [&chosen](const QModelIndex& node) {
        chosen << node.data().toString();
        return true;
    });
    tree.show();
    tree.setFocus();
    test::send_keys(tree, test::word_keys(QStringLiteral("grassland: h")),
                    [&] { return !chosen.isEmpty(); });
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Grassland: housed")});
}

// Keys after a word, before its pause: Enter and Tab act on the entry the word reached, so it is
// chosen first; Escape, or the focus going to another control, gives the highlight back to the
// entry chosen before the word, on which the command there acts; a moving key goes on from the
// entry the word reached and chooses once; a press on an entry is the mouse's choice, which the
// view's click handler makes. Once the pause has passed, the word
// chooses nothing more.
TEST(KeyChoice, AKeyOrAPressBeforeTheWordsPauseEndsTheWord) {
    const struct {
        const char* after;
        std::function<void(QListWidget&)> act;
        QStringList chosen;
        const char* current;
    } cases[] = {
        {"Enter", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Return); }, {"Dairy goats"},
         "Dairy goats"},
        {"Tab", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Tab); }, {"Dairy goats"},
         "Dairy goats"},
        {"Escape", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Escape); }, {}, "Barley"},
        {"the focus going to another control by a click",
         [](QListWidget& v) {
             QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
             QApplication::sendEvent(&v, &out);
         },
         {},
         "Barley"},
        // Its close box: a closed window chooses nothing more.
        {"the window closed", [](QListWidget& v) { v.hide(); }, {}, "Dairy goats"},
        {"Down", [](QListWidget& v) { QTest::keyClick(&v, Qt::Key_Down); }, {"Eggs"}, "Eggs"},
        {"a press on Apples",
         [](QListWidget& v) {
             QTest::mouseClick(v.viewport(), Qt::LeftButton, {},
                               v.visualItemRect(v.item(0)).center());
         },
         {},
         "Apples"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ChoosingList list(kFarmEntries);
        QTest::keyClicks(&list.view, QStringLiteral("dairy g"));
        ASSERT_EQ(list.current(), QStringLiteral("Dairy goats"));
        EXPECT_TRUE(list.chosen.isEmpty());
        c.act(list.view);
        EXPECT_EQ(list.chosen, c.chosen);
        QTest::qWait(2 * QApplication::keyboardInputInterval());
        EXPECT_EQ(list.chosen, c.chosen);
        EXPECT_EQ(list.current(), QString::fromLatin1(c.current));
    }
}

// The question a word's choice asks comes after the word: none of its letters answers it, and it
// waits for the user's answer. Chosen on each letter, "grassland" opened it on its "g" and
// answered No with its "n", "poultry" answered Yes with its "y".
TEST(KeyChoice, AQuestionTheWordsChoiceAsksTakesNoneOfItsLetters) {
    for (const char* word : {"grassland", "poultry"}) {
        SCOPED_TRACE(word);
        QListWidget view;
        view.addItems(kFarmEntries);
        view.setCurrentRow(1);
        QStringList answered;
        choose_on_keys(view, [&](const QModelIndex& entry) {
            const QMessageBox::StandardButton answer = QMessageBox::question(
                &view, QStringLiteral("Data"), QStringLiteral("Save changes to Barley?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            answered << entry.data().toString() + (answer == QMessageBox::Yes  ? ": Yes"
                                                   : answer == QMessageBox::No ? ": No"
                                                                               : ": Cancel");
            return answer != QMessageBox::Cancel;
        });
        view.show();
        view.setFocus();
        const test::KeysSent sent = test::send_keys(
            view, test::word_keys(QString::fromLatin1(word)),
            [] { return QApplication::activeModalWidget() != nullptr; },
            [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_N, Qt::AltModifier); });
        EXPECT_EQ(sent.questions, QStringList{QStringLiteral("Save changes to Barley?")});
        EXPECT_EQ(sent.open_after, QStringLiteral("Save changes to Barley?"));
        ASSERT_TRUE(test::wait_until([&] { return !answered.isEmpty(); }));
        const QString reached = QString::fromLatin1(word).left(1).toUpper() +
                                QString::fromLatin1(word).mid(1);
        EXPECT_EQ(answered, QStringList{reached + QStringLiteral(": No")});
    }
}

// The section filter's kind of box: a word typed into it chooses once, when the typing pauses, a
// held letter once after its release, a moving key at once; Escape before the pause gives the box
// back its entry chosen.
TEST(KeyChoice, ABoxChoosesATypedWordOnceAndAMovingKeyAtOnce) {
    const struct {
        const char* keys;
        std::function<void(QComboBox&, const std::function<bool()>&)> press;
        std::vector<int> chosen;  // empty with `held`: one, where the repeats stopped
        bool held = false;
    } cases[] = {
        {"energy",
         [](QComboBox& box, const std::function<bool()>& settled) {
             test::send_keys(box, test::word_keys(QStringLiteral("energy")), settled);
         },
         {5}},
        {"e held",
         [](QComboBox& box, const std::function<bool()>& settled) {
             test::send_keys(box, test::held_keys(u'e'), settled);
         },
         {},
         true},
        {"Down", [](QComboBox& box, const std::function<bool()>&) {
             QTest::keyClick(&box, Qt::Key_Down);
         }, {1}},
        {"en, Escape",
         [](QComboBox& box, const std::function<bool()>&) {
             QTest::keyClicks(&box, QStringLiteral("en"));
             QTest::keyClick(&box, Qt::Key_Escape);
             QTest::qWait(2 * QApplication::keyboardInputInterval());
         },
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        QComboBox box;
        box.addItems({"All", "Emissions", "Sequestration", "Economic", "Other impacts", "Energy"});
        std::vector<int> chosen;
        KeyDown key;
        bool chosen_while_down = false;
        choose_on_keys(box, [&](int index) {
            chosen.push_back(index);
            chosen_while_down = chosen_while_down || key.down;
        });
        box.installEventFilter(&key);
        box.show();
        box.setFocus();
        c.press(box, [&] { return !chosen.empty(); });
        if (c.held) {
            ASSERT_EQ(chosen.size(), 1u);
            EXPECT_EQ(chosen.front(), box.currentIndex());
        } else {
            EXPECT_EQ(chosen, c.chosen);
            if (chosen.empty()) {
                EXPECT_EQ(box.currentIndex(), 0);
            }
        }
        // A moving key chooses on its press; a letter never while it is down.
        if (QLatin1String(c.keys) != QLatin1String("Down")) {
            EXPECT_FALSE(chosen_while_down);
        }
    }
}

}  // namespace
}  // namespace kestran
