/*
 * Drives the Qt editor windows through real mouse clicks, key presses and typed text, then checks
 * both what the widgets show and which rows the core database holds afterwards. The windows
 * covered are the components manager, the add-component dialog, the two link-tree editors, and the
 * units and typology dialogs. `control` finds each widget by object name, and `rows`, `count` and
 * `database_rows` read the store back so a test can compare it before and after. Most tests share
 * the EditorWindowsTest fixture's `state`, `dialogs` and `db`; the case-blind tests build their
 * own CaseBlindCore. The last test runs every editor, command and answer through the save-changes
 * question.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <memory>

#include "case_blind_windows.h"
#include "comp_add_dialog.h"
#include "comp_man_dialog.h"
#include "database_rows.h"
#include "editors_test_fixture.h"
#include "enter_in_boxes.h"
#include "held_key.h"
#include "link_tree_dialog.h"
#include "qt_dialog_service.h"
#include "save_question.h"
#include "tick_box_clicks.h"
#include "tree_nodes.h"
#include "typology_dialog.h"
#include "units_dialog.h"
#include "user_double_click.h"

namespace kestran::test {
namespace {

// Looks up a widget by object name anywhere under `form`. On a miss it records a failure that
// names the lookup, then returns nullptr. EXPECT_NE is used rather than an assert, so the test
// keeps running and the caller must cope with the null.
template <typename W>
W* control(QWidget& form, const char* name) {
    auto* found = form.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// An empty subclass, so the TEST_F cases below are grouped under their own name while keeping
// EditorsTest's state, dialogs and db.
class EditorWindowsTest : public EditorsTest {};

// Clicks a row the way a user would, so the view's own mouse handling and signals run rather than
// a direct setCurrentRow. The scroll comes first because visualItemRect of a row outside the
// viewport lies off-screen, and the click would then miss it.
void click_row(QListWidget& list, int row) {
    list.scrollToItem(list.item(row));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// At first there are nine components, Command1 is disabled and Frame1 is hidden. Choosing a row
// fills Text2. A rename plus a new tick in List3, saved with Command2, renames the list entry and
// adds a link row. Command3 then shows Frame1.
TEST_F(EditorWindowsTest, CompManSavesWhatTheUserTyped) {
    CompManDialog window(state, dialogs, {});
    window.show();
    auto* list = control<QListWidget>(window, "List1");
    // Nine is the fixture's component count, the same figure the add and Enter tests check
    // against.
    EXPECT_EQ(list->count(), 9);
    EXPECT_FALSE(control<QPushButton>(window, "Command1")->isEnabled());
    EXPECT_FALSE(control<QGroupBox>(window, "Frame1")->isVisible());
    list->setCurrentRow(2);  // Dairy herd
    EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Dairy herd"));
    control<QLineEdit>(window, "Text2")->setText(QStringLiteral("Dairy herd (milking)"));
    auto* links = control<QListWidget>(window, "List3");
    links->item(0)->setCheckState(Qt::Checked);  // Dairy cows
    QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
    EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Dairy herd (milking)"));
    // `rows` gives each row's chosen columns joined with '|'. The tick made on List3 must appear
    // here as an extra link row beside the fixture's one.
    EXPECT_EQ(rows(QStringLiteral("Component Links"),
                   {QStringLiteral("Component ID1"), QStringLiteral("Component ID2")}),
              (std::vector<QString>{QStringLiteral("1|5"), QStringLiteral("8|9")}));
    QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton);
    EXPECT_TRUE(control<QGroupBox>(window, "Frame1")->isVisible());
}

// A click on the tick box of a linked component or category makes it the current entry, so Space
// turns it.
TEST_F(EditorWindowsTest, AClickOnATickBoxMakesItsEntryTheOneSpaceTurns) {
    CompManDialog window(state, dialogs, {});
    window.show();
    control<QListWidget>(window, "List1")->setCurrentRow(2);
    // Both tick lists take the same check; SCOPED_TRACE tags any failure with the list it came
    // from.
    for (const char* name : {"List2", "List3"}) {
        SCOPED_TRACE(name);
        test::expect_box_click_makes_its_entry_current(*control<QListWidget>(window, name), 0, 1);
    }
}

// Typing a name and pressing Return in Text1 both stores the component and accepts the dialog,
// taking the count from the fixture's nine to ten.
TEST_F(EditorWindowsTest, CompAddAddsOnEnterAndCloses) {
    CompAddDialog dialog(state, dialogs);
    dialog.show();
    QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("Orchard"));
    QTest::keyClick(control<QLineEdit>(dialog, "Text1"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("Components")), 10);
}

// Each key held, as X sends it, on the new crop's "Add" of Data Components, which asks "Create
// …?" before it copies a crop: the question stays open however the repeats came, a press given
// after it showed answers it, and no row of the core changes.
TEST_F(EditorWindowsTest, AKeyHeldOnTheNewCropsAddLeavesItsQuestionOpen) {
    // Each key gets its own dialog service and its own window, so a question left open under one
    // key cannot affect the next.
    for (const test::ButtonKey& key : test::kButtonKeys) {
        SCOPED_TRACE(key.name);
        QtDialogService asking;
        CompManDialog window(state, asking, {});
        window.show();
        // Command3 opens the new-crop part of the form; Text3 and Text4 are filled so that "Add"
        // (Command7) has a crop to ask about.
        QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton);
        control<QLineEdit>(window, "Text3")->setText(QStringLiteral("wheat"));
        control<QLineEdit>(window, "Text4")->setText(QStringLiteral("rye"));
        // A full snapshot of the core: comparing it after the hold proves the unanswered question
        // wrote nothing.
        const auto before = database_rows(state.core_db_path);
        Hold hold;
        hold.modifiers = key.modifiers;
        const HeldKey held = hold_key(*control<QPushButton>(window, "Command7"), key.key, hold);
        // Exactly one question, however many repeats the hold sent. It must still be open after
        // release, answered only by a later press, and no other question may be left open.
        EXPECT_EQ(held.questions, QStringList{QStringLiteral("Create Winter rye?")});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(held.left_open, QStringList());
        EXPECT_EQ(database_rows(state.core_db_path), before);
    }
}

// Each key held, as X sends it, on Data Components' "Delete", which asks nothing: one
// component goes, the one chosen, though the list then chooses the next.
TEST_F(EditorWindowsTest, AKeyHeldOnDeleteRemovesOneComponent) {
    // Seven spare components, so the deletions never touch fixture rows the other tests rely on.
    db.exec(QStringLiteral("INSERT INTO [Components] VALUES (31, 'Spare 1', 1, 2, 0), "
                           "(32, 'Spare 2', 1, 2, 0), (33, 'Spare 3', 1, 2, 0), "
                           "(34, 'Spare 4', 1, 2, 0), (35, 'Spare 5', 1, 2, 0), "
                           "(36, 'Spare 6', 1, 2, 0), (37, 'Spare 7', 1, 2, 0);"));
    // spares[i] is deleted under the i-th key, so there must be a name here for every key in
    // kButtonKeys. The targets skip every other spare, so each has an untouched neighbour after
    // it. If a repeat deleted the entry the list moves to after a delete, that neighbour (Spare 2,
    // 4 or 6) would vanish and `left` would no longer match.
    const QString spares[] = {QStringLiteral("Spare 1"), QStringLiteral("Spare 3"),
                              QStringLiteral("Spare 5")};
    // The expected names, kept in step with the store. Each pass removes only the spare it
    // deleted.
    std::vector<QString> left = rows(QStringLiteral("Components"), {QStringLiteral("Component Name")});
    for (std::size_t i = 0; i < std::size(test::kButtonKeys); ++i) {
        const test::ButtonKey& key = test::kButtonKeys[i];
        SCOPED_TRACE(key.name);
        QtDialogService asking;
        CompManDialog window(state, asking, {});
        window.show();
        auto* list = control<QListWidget>(window, "List1");
        const QList<QListWidgetItem*> found = list->findItems(spares[i], Qt::MatchExactly);
        // Every spare name must be unique in the list, or the click could land on the wrong entry.
        ASSERT_EQ(found.size(), 1);
        click_row(*list, list->row(found[0]));
        Hold hold;
        hold.modifiers = key.modifiers;
        const HeldKey held = hold_key(*control<QPushButton>(window, "Command4"), key.key, hold);
        // Delete raises no question; an empty list here proves the held key went straight to the
        // deletion.
        EXPECT_EQ(held.questions, QStringList());
        std::erase(left, spares[i]);
        EXPECT_EQ(rows(QStringLiteral("Components"), {QStringLiteral("Component Name")}), left);
    }
}

// The names of `case_blind_names` as second-level components 21..24 of category 1.
const QString kCaseBlindComponents =
    QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 2, 0);");

// Administration > Data Components: the search box and the component list.
TEST(CaseBlindEditorWindows, TheComponentSearchIgnoresTheCaseOfEveryLetter) {
    // Builds a separate core from core_fixture.sql with the insert template above, which is why
    // this test needs no EditorWindowsTest fixture.
    CaseBlindCore core{QStringLiteral("core_fixture.sql"), kCaseBlindComponents};
    CompManDialog window(core.state, core.dialogs, {});
    window.show();
    // The first lambda types a search into Text1 and the second reads back what List1 then shows;
    // the helper compares the two across letter cases.
    expect_case_blind_filter(
        [&](const QString& typed) { type_into(*control<QLineEdit>(window, "Text1"), typed); },
        [&] { return rows_of(*control<QListWidget>(window, "List1")); });
}

// The add-component dialog refuses a name held in other letters' case.
TEST(CaseBlindEditorWindows, AddingAComponentRefusesANameHeldInOtherLettersCase) {
    // The factory builds a fresh core for each checker it returns. The returned lambda captures
    // the shared_ptr, so the core outlives the factory call and lasts as long as the checker does.
    expect_case_blind_name_check([] {
        auto core = std::make_shared<CaseBlindCore>(QStringLiteral("core_fixture.sql"),
                                                    kCaseBlindComponents);
        return [core](const QString& typed) {
            CompAddDialog dialog(core->state, core->dialogs);
            dialog.show();
            // OK answers are queued before typing, so any message box the dialog raises is
            // answered rather than left waiting.
            for (int i = 0; i < 3; ++i) core->dialogs.answer_msgbox(msgbox::OK);
            type_into(*control<QLineEdit>(dialog, "Text1"), typed);
            // The check passes when the dialog service was told a message containing "already
            // exists".
            return told(core->dialogs, "already exists");
        };
    });
}

// Passing the editor itself as the structure argument gives the window its Check1 box and Command4
// button; EntMap below passes nullptr and gets neither.
TEST_F(EditorWindowsTest, CompStructureShowsTheTreeAndSavesTheAutoCheck) {
    CompStructure editor(state, dialogs);
    LinkTreeDialog window(editor, &editor, QStringLiteral("Component Structure"));
    window.show();
    auto* tree = control<QTreeWidget>(window, "TreeView1");
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Arable land"));
    EXPECT_EQ(tree->topLevelItem(0)->childCount(), 3);
    QTreeWidgetItem* cows = tree->topLevelItem(1)->child(0);
    // The parent is expanded before the click, because a child under a collapsed node has no
    // visible rectangle to hit.
    tree->expandItem(tree->topLevelItem(1));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(cows).center());
    EXPECT_EQ(editor.TreeView1.SelectedItem(), 6);
    control<QCheckBox>(window, "Check1")->setChecked(true);
    QTest::mouseClick(control<QPushButton>(window, "Command4"), Qt::LeftButton);
    // Once Check1 is ticked and Command4 pressed, the first stored link's Autocheck column reads
    // 1.
    EXPECT_EQ(
        rows(QStringLiteral("Component Structure"),
             {QStringLiteral("Parent ID"), QStringLiteral("Child ID"), QStringLiteral("Autocheck")})
            .front(),
        QStringLiteral("1|5|1"));
}

TEST_F(EditorWindowsTest, EntMapHidesItsCheckButton) {
    EntMap editor(state, dialogs);
    LinkTreeDialog window(editor, nullptr, QStringLiteral("Enterprise Component Structure"));
    window.show();
    // With no structure the button exists but is hidden, and Check1 is never created. So findChild
    // is called directly here, since `control` would record a failure for the missing box.
    EXPECT_FALSE(control<QPushButton>(window, "Command4")->isVisible());
    EXPECT_EQ(window.findChild<QCheckBox*>(QStringLiteral("Check1")), nullptr);
    EXPECT_EQ(control<QTreeWidget>(window, "TreeView1")->topLevelItemCount(), 3);
}

TEST_F(EditorWindowsTest, UnitsOffersSaveAndDeleteOnlyWithAUnit) {
    {
        UnitsDialog window(state, dialogs, {});
        window.show();
        EXPECT_EQ(control<QLineEdit>(window, "Text1")->text(), QStringLiteral("Head of livestock"));
        EXPECT_TRUE(control<QPushButton>(window, "Command2")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(window, "Command1")->isEnabled());
        control<QLineEdit>(window, "Text2")->setText(QStringLiteral("hd"));
        QTest::mouseClick(control<QPushButton>(window, "Command2"), Qt::LeftButton);
        // Checks that after Command2 the first stored short name still reads "ha" and that Text2
        // keeps the typed "hd".
        EXPECT_EQ(rows(QStringLiteral("Units"), {QStringLiteral("Unit_short")}).front(),
                  QStringLiteral("ha"));
        EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("hd"));
    }
    // With the Units table empty, the dialog must disable both Command2 and Command4.
    db.exec(QStringLiteral("DELETE FROM [Units]"));
    UnitsDialog window(state, dialogs, {});
    window.show();
    EXPECT_FALSE(control<QPushButton>(window, "Command2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(window, "Command4")->isEnabled());
}

TEST_F(EditorWindowsTest, TypologyAddsFromTheBoxesAndTheLevelChoice) {
    TypologyDialog window(state, dialogs);
    window.show();
    control<QLineEdit>(window, "Text1")->setText(QStringLiteral("Orchards"));
    control<QLineEdit>(window, "Text2")->setText(QStringLiteral("7"));
    control<QComboBox>(window, "Combo1")->setCurrentIndex(4);
    // Command1 adds a typology from both boxes and the chosen combo level. The list grows to five,
    // and the new entry shows as the fourth line with its level label prefixed.
    QTest::mouseClick(control<QPushButton>(window, "Command1"), Qt::LeftButton);
    auto* list = control<QListWidget>(window, "List1");
    ASSERT_EQ(list->count(), 5);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("Enterprise (EID): Orchards"));
}

// Enter in each box of the editors does only what its form gives the key there: the components
// editor's search box searches and the add-component dialog's name box adds (both above); in
// every other box it runs no button and drops nothing typed, and so stores nothing. On a button
// with the focus it presses that button.
TEST_F(EditorWindowsTest, EnterInAnyOtherBoxRunsNothingAndPressesAFocusedButton) {
    {
        UnitsDialog window(state, dialogs, {});
        window.show();
        // After Enter in each named box, the Units table must still hold the fixture's first unit;
        // only a store would have replaced it.
        expect_enter_does_nothing(window, {"Text1", "Text2", "List1"});
        const std::vector<QString> units =
            rows(QStringLiteral("Units"), {QStringLiteral("Unit_text")});
        EXPECT_NE(std::find(units.begin(), units.end(), QStringLiteral("Head of livestock")),
                  units.end());
        expect_focused_buttons_take_enter(window);
    }
    {
        TypologyDialog window(state, dialogs);
        window.show();
        const int types = count(QStringLiteral("Typology"));
        expect_enter_does_nothing(window, {"Text1", "Text2", "Combo1", "List1"});
        EXPECT_EQ(count(QStringLiteral("Typology")), types);
        expect_focused_buttons_take_enter(window);
    }
    {
        CompManDialog window(state, dialogs, {});
        window.show();
        control<QListWidget>(window, "List1")->setCurrentRow(2);                      // Dairy herd
        QTest::mouseClick(control<QPushButton>(window, "Command3"), Qt::LeftButton);  // New crop
        expect_enter_does_nothing(window, {"Text2", "Combo1", "Combo2", "Option1", "Option2",
                                           "List1", "List2", "List3", "Text3", "Text4"});
        // Text2 still shows the lengthened name, yet Components keeps nine rows including the
        // unchanged Dairy herd. So Enter neither dropped the typed text nor saved it.
        EXPECT_EQ(control<QLineEdit>(window, "Text2")->text(), QStringLiteral("Dairy herd12"));
        const std::vector<QString> names =
            rows(QStringLiteral("Components"), {QStringLiteral("Component Name")});
        EXPECT_EQ(names.size(), 9u);
        EXPECT_NE(std::find(names.begin(), names.end(), QStringLiteral("Dairy herd")), names.end());
        expect_focused_buttons_take_enter(window);
    }
    {
        CompAddDialog dialog(state, dialogs);
        dialog.show();
        QTest::keyClicks(control<QLineEdit>(dialog, "Text1"), QStringLiteral("Orchard"));
        // Text1 is filled first, so Enter in the other boxes would have something to add; the
        // count must stay at nine.
        expect_enter_does_nothing(dialog, {"Option1", "Option2", "Combo1", "Combo2"});
        EXPECT_EQ(control<QLineEdit>(dialog, "Text1")->text(), QStringLiteral("Orchard"));
        EXPECT_EQ(count(QStringLiteral("Components")), 9);
        expect_focused_buttons_take_enter(dialog);
    }
    {
        CompStructure editor(state, dialogs);
        LinkTreeDialog window(editor, &editor, QStringLiteral("Component Structure"));
        window.show();
        const int links = count(QStringLiteral("Component Structure"));
        expect_enter_does_nothing(window, {"TreeView1", "List1", "Check1"});
        EXPECT_EQ(count(QStringLiteral("Component Structure")), links);
        expect_focused_buttons_take_enter(window);
    }
}

// The editors' lists and trees driven as the user drives them, on several entries each. Each
// click shows the editor again from inside the view's own signal; the view keeps its items through
// that, for a view rebuilt there would go on reading the item it was handling after it was freed.
// After each step the window is up and shows the entry chosen.
TEST_F(EditorWindowsTest, CompManListsTakeClicksKeysAndTicksOnEveryEntry) {
    // Each step pairs a user action with the List1 row it should leave current, run in order on
    // one window.
    CompManDialog window(state, dialogs, {});
    window.show();
    auto* list = control<QListWidget>(window, "List1");
    auto* name = control<QLineEdit>(window, "Text2");
    const struct {
        const char* step;
        std::function<void()> act;
        int row;
    } steps[] = {
        {"a click on the third component", [&] { click_row(*list, 2); }, 2},
        {"a click on the first", [&] { click_row(*list, 0); }, 0},
        {"Down", [&] { QTest::keyClick(list, Qt::Key_Down); }, 1},
        {"End", [&] { QTest::keyClick(list, Qt::Key_End); }, 8},
        {"a double-click on the fifth",
         [&] { user_double_click(*list, list->model()->index(4, 0)); }, 4},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.act();
        // The window must survive every step. ASSERT stops the test at once because later steps
        // would drive a closed window.
        ASSERT_TRUE(window.isVisible());
        ASSERT_EQ(list->count(), 9);
        EXPECT_EQ(list->currentRow(), s.row);
        // Text2 has to follow the current row, so a click, a key and a double-click each refill
        // the name box.
        EXPECT_EQ(name->text(), list->item(s.row)->text());
    }
    // A tick by the mouse and Space on the same entry change that entry's tick and nothing else.
    for (const char* ticks_name : {"List3", "List2"})
        for (int row : {0, 1, 0}) {
            SCOPED_TRACE(QStringLiteral("%1 row %2").arg(ticks_name).arg(row).toStdString());
            auto* ticks = control<QListWidget>(window, ticks_name);
            const int count = ticks->count();
            const Qt::CheckState before = ticks->item(row)->checkState();
            click_tick_box(*ticks, ticks->model()->index(row, 0));
            ASSERT_TRUE(window.isVisible());
            // Each cycle flips the tick by the mouse, leaves it alone on a click on the text, then
            // flips it back with Space.
            EXPECT_NE(ticks->item(row)->checkState(), before);
            // A click on the entry's text makes it current, its tick as it was; Space ticks it.
            click_row(*ticks, row);
            EXPECT_NE(ticks->item(row)->checkState(), before);
            QTest::keyClick(ticks, Qt::Key_Space);
            EXPECT_EQ(ticks->item(row)->checkState(), before);
            EXPECT_EQ(ticks->count(), count);
            // The double-click step left row 4 current; ticking in the side lists must never move
            // the main list.
            EXPECT_EQ(list->currentRow(), 4);
        }
}

// Both link editors: every node clicked, each selecting its node; the candidates clicked and
// moved through with the keys; a double-click on a candidate adds it under the node, the tree
// then showing one node more.
TEST_F(EditorWindowsTest, LinkTreesTakeClicksOnEveryNodeAndCandidate) {
    // The same drive serves both link editors. `structure` is null for EntMap, and the checks
    // touch only what both windows have.
    const auto drive = [&](LinkTreeEditor& editor, CompStructure* structure) {
        LinkTreeDialog window(editor, structure, QStringLiteral("Links"));
        window.show();
        auto* tree = control<QTreeWidget>(window, "TreeView1");
        auto* candidates = control<QListWidget>(window, "List1");
        const std::vector<QTreeWidgetItem*> nodes = opened_nodes(*tree);
        ASSERT_GT(nodes.size(), 3u);
        for (QTreeWidgetItem* node : nodes) {
            SCOPED_TRACE(node->text(0).toStdString());
            // Each node carries in UserRole the index the editor should report once that node is
            // selected.
            const int index = node->data(0, Qt::UserRole).toInt();
            tree->scrollToItem(node);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(node).center());
            ASSERT_TRUE(window.isVisible());
            EXPECT_EQ(editor.TreeView1.SelectedItem(), index);
            EXPECT_EQ(tree->currentItem(), node);
        }
        // Candidates are clicked out of order. Up from the last one, row 2, must then land on row
        // 1.
        for (int row : {1, 0, 2}) {
            click_row(*candidates, row);
            EXPECT_EQ(editor.List1.ListIndex(), row);
        }
        QTest::keyClick(candidates, Qt::Key_Up);
        EXPECT_EQ(editor.List1.ListIndex(), 1);
        // A double-click on a candidate already under the first top-level node is refused in
        // words, the tree shown again as it was.
        QTreeWidgetItem* parent = tree->topLevelItem(0);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(parent).center());
        ASSERT_GT(parent->childCount(), 0);
        const QString child = parent->child(0)->text(0);
        const QList<QListWidgetItem*> found = candidates->findItems(child, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << child.toStdString();
        const int children = parent->childCount();
        // The question count is taken before the double-click, so exactly one new message marks
        // the refusal.
        const std::size_t asked = dialogs.asked().size();
        // OK is queued ahead, so the refusal message is answered and the double-click returns.
        dialogs.answer_msgbox(msgbox::OK);
        user_double_click(*candidates, candidates->indexFromItem(found.front()));
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(tree->topLevelItem(0)->childCount(), children);
    };
    {
        SCOPED_TRACE("Component Structure");
        CompStructure editor(state, dialogs);
        drive(editor, &editor);
    }
    {
        SCOPED_TRACE("Enterprise Component Structure");
        EntMap editor(state, dialogs);
        drive(editor, nullptr);
    }
}

TEST_F(EditorWindowsTest, UnitsListTakesClicksAndKeysOnEveryUnit) {
    UnitsDialog window(state, dialogs, {});
    window.show();
    auto* list = control<QListWidget>(window, "List1");
    auto* name = control<QLineEdit>(window, "Text1");
    ASSERT_EQ(list->count(), 4);
    for (int row : {2, 0, 3, 1}) {
        click_row(*list, row);
        ASSERT_TRUE(window.isVisible());
        EXPECT_EQ(name->text(), list->item(row)->text());
    }
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(name->text(), list->item(2)->text());
}

// The editors whose record fields are edited in place (a name typed, the structure's "Auto
// check" ticked): each command that shows another record or fills the list anew, and every way
// of closing, asks first under "Save changes". Cancel keeps the edit on the record it belongs to
// and the command undone; No does the command without storing the edit; Yes stores it and then
// does the command. The core holds the edit after Yes only, every other row as it was; the
// command's own dialog (the opener here) comes after the answer.
TEST_F(EditorWindowsTest, EveryCommandThatShowsAnotherRecordAsksFirstAboutAnEdit) {
    struct Command {
        const char* way;
        std::function<void(QDialog&)> give;
        // Whether the command has been done, given how often the window's opener ran.
        std::function<bool(QDialog&, int opened)> done;
    };
    // The window, and the logic it shows where the window does not own it: the window goes
    // first.
    struct Opened {
        std::shared_ptr<void> logic;
        std::unique_ptr<QDialog> window;
    };
    struct Editor {
        const char* name;
        std::function<Opened(DialogService&, std::function<void()> opener)> open;
        std::function<void(QDialog&)> edit;
        // Whether the edit is still shown, on the record it was made on.
        std::function<bool(QDialog&)> kept;
        const char* prompt;
        const char* table;
        std::string stored_row_text;  // within the record's stored row ...
        std::string saved_row_text;   // ... and what Yes makes of it
        const char* put_back;         // the statement that stores the record as before
        std::vector<Command> commands;
    };
    // Clicks a record and types into its box. The false passed to type_into means no Enter
    // follows, as search_wheat shows, where true stands for Enter.
    const auto type_name = [](int row, const char* box, const char* typed) {
        return [row, box, typed](QDialog& w) {
            click_row(*control<QListWidget>(w, "List1"), row);
            type_into(*control<QLineEdit>(w, box), QString::fromUtf8(typed), false);
        };
    };
    // The edit counts as kept when the same record is current and its box holds the typed text.
    // Combo1, where present, must still be on its first category; Units has no Combo1, so the test
    // is skipped there.
    const auto name_kept = [](const char* record, const char* box, const char* typed) {
        return [record, box, typed](QDialog& w) {
            const auto* current = control<QListWidget>(w, "List1")->currentItem();
            const auto* filter = w.findChild<QComboBox*>(QStringLiteral("Combo1"));
            return current && current->text() == QLatin1String(record) &&
                   control<QLineEdit>(w, box)->text() == QLatin1String(typed) &&
                   (!filter || filter->currentIndex() == 0);
        };
    };
    // Commands judged by what the window shows ignore the opener count.
    const auto shows = [](const char* box, const char* text) {
        return [box, text](QDialog& w, int) {
            return control<QLineEdit>(w, box)->text() == QLatin1String(text);
        };
    };
    const auto lists_alone = [](const char* entry) {
        return [entry](QDialog& w, int) {
            return rows_of(*control<QListWidget>(w, "List1")) == QStringList{entry};
        };
    };
    const auto click_button = [](const char* name) {
        return [name](QDialog& w) {
            QTest::mouseClick(control<QPushButton>(w, name), Qt::LeftButton);
        };
    };
    const auto click_list_row = [](int row) {
        return [row](QDialog& w) { click_row(*control<QListWidget>(w, "List1"), row); };
    };
    const auto down_in_list = [](QDialog& w) {
        QTest::keyClick(control<QListWidget>(w, "List1"), Qt::Key_Down);
    };
    // MatchRecursive finds nodes at any depth. A collapsed parent is expanded first, so the node
    // has a rectangle to click.
    const auto click_node = [](const char* text) {
        return [text](QDialog& w) {
            auto* tree = control<QTreeWidget>(w, "TreeView1");
            const auto found =
                tree->findItems(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty()) << text;
            if (found.front()->parent()) tree->expandItem(found.front()->parent());
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                              tree->visualItemRect(found.front()).center());
        };
    };
    // Gives an empty string when no node is current, so comparisons with a node name simply fail.
    const auto current_node = [](QDialog& w) {
        const auto* node = control<QTreeWidget>(w, "TreeView1")->currentItem();
        return node ? node->text(0) : QString();
    };
    // A command that opens another dialog counts as done once the window's opener has run at least
    // once.
    const auto opened = [](QDialog&, int times) { return times > 0; };
    const auto closed = [](QDialog& w, int) { return !w.isVisible(); };
    // Shared by every editor, since each must ask before closing on Escape.
    const Command escape{"Escape", [](QDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }, closed};
    const auto search_wheat = [](bool by_enter) {
        return [by_enter](QDialog& w) {
            type_into(*control<QLineEdit>(w, "Text1"), QStringLiteral("wheat"), by_enter);
            if (!by_enter) QTest::mouseClick(control<QPushButton>(w, "Command6"), Qt::LeftButton);
        };
    };
    // Each editor lists how to open it, the edit made, and the prompt expected. It also gives the
    // row text before and after Yes, the statement that restores the record, and the commands that
    // must raise the question.
    const Editor editors[] = {
        {"Components",
         [this](DialogService& asking, std::function<void()> opener) {
             // The counting opener goes in as the first of CompManOpeners, the one Add New uses.
             return Opened{nullptr, std::make_unique<CompManDialog>(
                                        state, asking, CompManOpeners{std::move(opener), {}})};
         },
         type_name(2, "Text2", "Dairy parlour"),
         name_kept("Dairy herd", "Text2", "Dairy parlour"),
         "Do you want to save changes to the component \"Dairy herd\"?",
         "Components",
         "|text Dairy herd|",
         "|text Dairy parlour|",
         "UPDATE [Components] SET [Component Name] = 'Dairy herd' WHERE [Component ID] = 1",
         {
             {"a click on Grassland", click_list_row(5), shows("Text2", "Grassland")},
             {"Down in the list", down_in_list, shows("Text2", "Diesel use")},
             {"Search", search_wheat(false), lists_alone("Winter wheat")},
             {"Enter in the search box", search_wheat(true), lists_alone("Winter wheat")},
             {"another category",
              [](QDialog& w) { QTest::keyClick(control<QComboBox>(w, "Combo1"), Qt::Key_Down); },
              [](QDialog& w, int) { return control<QComboBox>(w, "Combo1")->currentIndex() == 1; }},
             {"Add New", click_button("Command1"), opened},
             {"Close", click_button("Command5"), closed},
             escape,
         }},
        {"Units",
         [this](DialogService& asking, std::function<void()> opener) {
             return Opened{nullptr,
                           std::make_unique<UnitsDialog>(state, asking, std::move(opener))};
         },
         type_name(1, "Text2", "hect"),
         name_kept("Hectares", "Text2", "hect"),
         "Do you want to save changes to the unit \"Hectares\"?",
         "Units",
         "|text ha|",
         "|text hect|",
         "UPDATE [Units] SET [Unit_short] = 'ha' WHERE [Unit_ID] = 2",
         {
             {"a click on Litres", click_list_row(2), shows("Text1", "Litres")},
             {"Down in the list", down_in_list, shows("Text1", "Litres")},
             {"New Unit", click_button("Command1"), opened},
             {"Close", click_button("Command3"), closed},
             escape,
         }},
        // Dairy cows' link under Dairy herd, stored without the auto check.
        {"Component Structure",
         [this](DialogService& asking, std::function<void()>) {
             // The CompStructure logic lives in a shared_ptr carried by Opened, because the window
             // only refers to it.
             auto editor = std::make_shared<CompStructure>(state, asking);
             auto window = std::make_unique<LinkTreeDialog>(*editor, editor.get(),
                                                            QStringLiteral("Component Structure"));
             return Opened{editor, std::move(window)};
         },
         [click_node](QDialog& w) {
             click_node("Dairy cows")(w);
             QTest::mouseClick(control<QCheckBox>(w, "Check1"), Qt::LeftButton);
         },
         [current_node](QDialog& w) {
             return current_node(w) == "Dairy cows" && control<QCheckBox>(w, "Check1")->isChecked();
         },
         "Do you want to save changes to the link between Dairy herd and Dairy cows?",
         "Component Structure",
         "whole 1|whole 5|whole 0|",
         "whole 1|whole 5|whole 1|",
         "UPDATE [Component Structure] SET [Autocheck] = 0 WHERE [Child ID] = 5",
         {
             // Stored with the auto check.
             {"a click on Slurry store", click_node("Slurry store"),
              [current_node](QDialog& w, int) {
                  return current_node(w) == "Slurry store" &&
                         control<QCheckBox>(w, "Check1")->isChecked();
              }},
             {"a click on Arable land", click_node("Arable land"),
              [current_node](QDialog& w, int) { return current_node(w) == "Arable land"; }},
             {"Down in the tree",
              [](QDialog& w) {
                  QTest::keyClick(control<QTreeWidget>(w, "TreeView1"), Qt::Key_Down);
              },
              [current_node](QDialog& w, int) { return current_node(w) != "Dairy cows"; }},
             {"Close", click_button("Command3"), closed},
             escape,
         }},
    };
    // The fixture snapshot is taken once; every pass is compared against it, patched for Yes.
    const QString core = state.core_db_path;
    const std::map<std::string, std::vector<std::string>> fixture = database_rows(core);
    for (const Editor& editor : editors)
        for (const Command& command : editor.commands)
            for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
                SCOPED_TRACE(testing::Message()
                             << editor.name << ", " << command.way << ", answer " << answer);
                // Every editor's record is restored before each pass, so an edit stored by an
                // earlier Yes cannot leak into later expectations.
                for (const Editor& each : editors) db.exec(each.put_back);
                // A fresh scripted service each pass, so the question count starts at zero.
                ScriptedDialogService asking;
                int times_opened = 0;
                const Opened opened_editor =
                    editor.open(asking, [&times_opened] { ++times_opened; });
                QDialog& window = *opened_editor.window;
                window.show();
                editor.edit(window);
                // The edit must show before the command, or a kept edit after Cancel would prove
                // nothing.
                ASSERT_TRUE(editor.kept(window));
                auto expected = fixture;
                // Only Yes changes the expected core, and only the edited row of the editor's own
                // table. For example, under Units the row containing "|text ha|" becomes the one
                // containing "|text hect|".
                if (answer == msgbox::Yes) {
                    std::vector<std::string>& rows = expected.at(editor.table);
                    const auto row = std::find_if(rows.begin(), rows.end(), [&](const auto& r) {
                        return r.find(editor.stored_row_text) != std::string::npos;
                    });
                    ASSERT_NE(row, rows.end());
                    row->replace(row->find(editor.stored_row_text), editor.stored_row_text.size(),
                                 editor.saved_row_text);
                }
                // The answer is queued before the command runs, so it is waiting when the question
                // is asked.
                asking.answer_msgbox(answer);
                command.give(window);
                // Exactly one question per command, whatever the answer.
                ASSERT_EQ(asking.asked().size(), 1u);
                expect_save_question(asking.asked().front(), editor.prompt);
                // Cancel must leave the command undone; No and Yes must both carry it out.
                EXPECT_EQ(command.done(window, times_opened), answer != msgbox::Cancel);
                EXPECT_EQ(database_rows(core), expected);
                // The remaining checks only apply to Cancel: the window stays up and the edit
                // stays on its record.
                if (answer != msgbox::Cancel) continue;
                EXPECT_TRUE(window.isVisible());
                EXPECT_TRUE(editor.kept(window));
            }
}

}  // namespace
}  // namespace kestran::test
