#include "data3_window.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <functional>
#include <map>

#include "case_blind_windows.h"
#include "data3_placement.h"
#include "database_rows.h"
#include "editor_test_fixture.h"
#include "enter_in_boxes.h"
#include "grid_cells.h"
#include "held_key.h"
#include "qt_dialog_service.h"
#include "qt_print.h"
#include "settings_store.h"
#include "shipped_core_db.h"
#include "tree_nodes.h"
#include "typed_words.h"
#include "unwritable_settings.h"
#include "user_double_click.h"

namespace kestran {
namespace {

class Data3WindowTest : public test::EditorTest {
  protected:
    QTemporaryDir config;
    Data3Memory memory;
    SettingsStore settings;
    std::unique_ptr<Data3Window> window;

    void SetUp() override {
        EditorTest::SetUp();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
    }
    template <typename W>
    W* control(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    void click_cell(int row, int col) {
        auto* grid = control<QTableView>("MSFlexGrid1");
        const QModelIndex index = grid->model()->index(row - 1, col);
        grid->setCurrentIndex(index);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
    }
    QTreeWidgetItem* tree_item(const QString& text) {
        auto* tree = control<QTreeWidget>("TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.size() == 1 ? found.front() : nullptr;
    }
    void click_node(const QString& text) {
        auto* tree = control<QTreeWidget>("TreeView1");
        QTreeWidgetItem* item = tree_item(text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(item).center());
    }
    // The texts of the expanded nodes that have children, in tree order.
    QStringList expanded() {
        QStringList texts;
        for (QTreeWidgetItemIterator it(control<QTreeWidget>("TreeView1")); *it; ++it)
            if ((*it)->isExpanded() && (*it)->childCount() > 0) texts << (*it)->text(0);
        return texts;
    }
    // Chooses the entry `text` of the combo box `combo` as the user does.
    void choose(const char* combo, const QString& text) {
        auto* box = control<QComboBox>(combo);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    // Types into the first cell and ends the edit with Enter, as the user changes a figure.
    void edit_first_cell() {
        click_cell(1, 0);
        QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_7);
        QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
        ASSERT_TRUE(window->frame().grids.edited());
    }
    int stored_splitter() {
        return settings.GetSetting("KESTRAN_DB1", "Settings", "P4_left_data3").toInt();
    }
    // Neither pane narrower than 3250 twips, nor the splitter bar nearer either edge of the
    // window; the window within the screen, the right pane's buttons within the window.
    // The splitter stopped with the pane on one side (0 left, 1 right) at its minimum width, the
    // window at `size`.
    void expect_splitter_stopped(int pane_at_minimum, QSize size) {
        EXPECT_EQ(control<QSplitter>("Picture4")->sizes().value(pane_at_minimum),
                  (3250 + 14) / 15);
        expect_splitter_within_bounds();
        EXPECT_EQ(window->size(), size);
    }
    void expect_splitter_within_bounds() {
        const auto* splitter = control<QSplitter>("Picture4");
        EXPECT_GE(splitter->sizes().value(0) * 15, 3250);
        EXPECT_GE(splitter->sizes().value(1) * 15, 3250);
        const int bar = splitter->handle(1)->mapTo(window.get(), QPoint(0, 0)).x();
        EXPECT_GE(bar * 15, 3250);
        EXPECT_LE(bar * 15, window->width() * 15 - 3250);
        EXPECT_LE(window->frameGeometry().width(), window->screen()->availableGeometry().width());
        for (const char* name : {"Command3", "Command2", "Command4", "Command12"}) {
            const auto* button = control<QWidget>(name);
            EXPECT_TRUE(button->isVisible()) << name;
            EXPECT_GT(button->width(), 0) << name;
            EXPECT_LE(button->mapTo(window.get(), QPoint(button->width(), 0)).x(), window->width())
                << name;
        }
    }
};

// Events the window posts to itself (its layout), run to the end, and the window system's
// answers to what they asked of it.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (QGuiApplication::platformName() == u"xcb") QTest::qWait(200);
    QCoreApplication::processEvents();
}

TEST_F(Data3WindowTest, ATypedKeyOpensTheTextBoxAndTheCellFollows) {
    auto* grid = control<QTableView>("MSFlexGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->model()->rowCount(), 3);
    window->frame().grids.display.setTextMatrix(1, 0, "12");
    click_cell(1, 0);
    QTest::keyClick(grid, Qt::Key_K);
    auto* text5 = control<QLineEdit>("Text5");
    EXPECT_TRUE(text5->isVisible());
    EXPECT_EQ(text5->text(), "12k");
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), "12k");
    QTest::keyClick(text5, Qt::Key_Return);
    EXPECT_FALSE(text5->isVisible());
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 0), "12k");
}

TEST_F(Data3WindowTest, EnterInTheListWithNothingSelectedLeavesBothCells) {
    click_cell(1, 10);  // Tillage: Plough (3)
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    auto* text5 = control<QLineEdit>("Text5");
    ASSERT_TRUE(control<QListWidget>("List5")->isVisible());
    text5->clear();
    window->cell_editor().set_box_text("");
    QTest::keyClick(text5, Qt::Key_Q);
    EXPECT_EQ(control<QListWidget>("List5")->currentRow(), -1);
    QTest::keyClick(text5, Qt::Key_Return);
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 10), "Plough");
    EXPECT_EQ(window->frame().grids.ids.TextMatrix(1, 10), "3");
}

TEST_F(Data3WindowTest, PickerResultsGoIntoTheCellOrTheColumn) {
    window->ref_picker = [](QWidget*) { return std::optional<PickerResult>({"3, 7", true}); };
    click_cell(2, 6);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(window->frame().grids.display.TextMatrix(r, 6), "3, 7");
    window->case_study_picker = [](QWidget*) { return std::optional<PickerResult>({"1", false}); };
    click_cell(2, 7);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    EXPECT_EQ(window->frame().grids.display.TextMatrix(2, 7), "1");
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 7), "");
}

// A double-click on a grid cell opens its editor, as Enter does: the text box on a figure, the
// reference picker on a "Ref" cell.
TEST_F(Data3WindowTest, ADoubleClickOnACellOpensItsEditor) {
    int picked = 0;
    window->ref_picker = [&](QWidget*) {
        ++picked;
        return std::optional<PickerResult>();
    };
    auto* grid = control<QTableView>("MSFlexGrid1");
    const auto double_click = [&](int row, int col) {
        test::user_double_click(*grid, grid->model()->index(row - 1, col));
    };
    window->frame().grids.display.setTextMatrix(1, 0, "12");
    double_click(1, 0);
    auto* text5 = control<QLineEdit>("Text5");
    ASSERT_TRUE(text5->isVisible());
    EXPECT_EQ(text5->text(), "12");
    QTest::keyClick(text5, Qt::Key_Return);
    EXPECT_FALSE(text5->isVisible());
    double_click(2, 6);
    EXPECT_EQ(picked, 1);
}

// The tree, the grid and the cell editor's list, driven by the mouse and the keys on several
// entries each, as the user drives them. A node click loads its grid and a cell click shows the
// cell, each refreshing the window from inside the view's own signal; the tree keeps its items
// through that, for a tree rebuilt there would go on reading the item it was handling after it
// was freed, and the grid its model. After each step the window is up and shows what was chosen.
TEST_F(Data3WindowTest, TheTreeGridAndListTakeClicksAndKeysOnEveryEntry) {
    auto* tree = control<QTreeWidget>("TreeView1");
    const std::vector<QTreeWidgetItem*> nodes = test::opened_nodes(*tree);
    ASSERT_GT(nodes.size(), 3u);
    for (QTreeWidgetItem* node : nodes) {
        SCOPED_TRACE(node->text(0).toStdString());
        // Bulk store's 101 Emissions rows are loaded after the question; Gamma herd's row of a
        // class without a column is said.
        if (node->text(0) == u"Bulk store") dialogs.answer_msgbox(msgbox::Yes);
        if (node->text(0) == u"Gamma herd") dialogs.answer_msgbox(msgbox::OK);
        tree->scrollToItem(node);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(node).center());
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(tree->currentItem(), node);
        EXPECT_EQ(window->frame().selected_component_name(), node->text(0));
    }
    click_node("Alpha herd");
    auto* grid = control<QTableView>("MSFlexGrid1");
    const Grid& display = window->frame().grids.display;
    ASSERT_EQ(grid->model()->rowCount(), 3);
    const auto expect_cell = [&](int row, int col) {
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(grid->currentIndex(), grid->model()->index(row - 1, col));
        EXPECT_EQ(display.Row(), row);
        EXPECT_EQ(display.Col(), col);
        EXPECT_EQ(grid->model()->rowCount(), 3);
    };
    // A cell click changes no cell: the grid's model is not reset under the click.
    const QSignalSpy resets(grid->model(), &QAbstractItemModel::modelAboutToBeReset);
    for (const auto& [row, col] :
         std::vector<std::pair<int, int>>{{2, 0}, {1, 1}, {3, 4}, {1, 0}}) {
        SCOPED_TRACE(QStringLiteral("cell %1,%2").arg(row).arg(col).toStdString());
        const QModelIndex cell = grid->model()->index(row - 1, col);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        expect_cell(row, col);
        EXPECT_EQ(resets.count(), 0);
    }
    QTest::keyClick(grid, Qt::Key_Down);
    expect_cell(2, 0);
    QTest::keyClick(grid, Qt::Key_Right);
    expect_cell(2, 1);
    // Tillage (column 10) lists its entries; two of them clicked in turn, each going into the
    // cell and closing the list.
    for (int entry : {1, 0}) {
        SCOPED_TRACE(entry);
        const QModelIndex cell = grid->model()->index(0, 10);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list5 = control<QListWidget>("List5");
        ASSERT_TRUE(list5->isVisible());
        ASSERT_GT(list5->count(), 1);
        const QString chosen = list5->item(entry)->text();
        QTest::mouseClick(list5->viewport(), Qt::LeftButton, {},
                          list5->visualItemRect(list5->item(entry)).center());
        ASSERT_TRUE(window->isVisible());
        EXPECT_FALSE(list5->isVisible());
        EXPECT_EQ(display.TextMatrix(1, 10), chosen);
        EXPECT_EQ(grid->model()->index(0, 10).data().toString(), chosen);
    }
}

// A right-click in the tree pops up the Tree menu.
TEST_F(Data3WindowTest, ARightClickInTheTreePopsUpTheTreeMenu) {
    auto* tree = control<QTreeWidget>("TreeView1");
    auto* menu = control<QMenu>("mnuTree");
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(tree->contextMenuPolicy(), Qt::CustomContextMenu);
    emit tree->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(menu->isVisible());
    QStringList entries;
    for (const QAction* action : menu->actions()) entries << action->text();
    EXPECT_EQ(entries, (QStringList{"&Expand All", "&Collapse All"}));
    menu->hide();
}

// Expanding and collapsing belong to the tree alone: a node click reloads the grid and a cell
// click changes the cell, and neither folds the tree back.
TEST_F(Data3WindowTest, TheTreeKeepsItsExpansionThroughNodeAndCellClicks) {
    auto* tree = control<QTreeWidget>("TreeView1");
    control<QMenu>("mnuTree")->actions().at(0)->trigger();  // "&Expand All"
    const QStringList all{"Alpha herd", "Beta herd"};
    ASSERT_EQ(expanded(), all);

    click_node("Winter wheat");
    EXPECT_EQ(window->frame().grids.component_id(), 14);
    EXPECT_EQ(expanded(), all);
    EXPECT_EQ(tree->currentItem(), tree_item("Winter wheat"));
    click_cell(1, 0);
    EXPECT_EQ(expanded(), all);
    EXPECT_EQ(tree->currentItem(), tree_item("Winter wheat"));

    // A node the user folded stays folded through the next load.
    tree->collapseItem(tree_item("Alpha herd"));
    click_node("Beta herd");
    EXPECT_EQ(window->frame().grids.component_id(), 11);
    EXPECT_EQ(expanded(), QStringList{"Beta herd"});
    EXPECT_EQ(tree->currentItem(), tree_item("Beta herd"));

    control<QMenu>("mnuTree")->actions().at(1)->trigger();  // "&Collapse All"
    click_node("Alpha herd");
    EXPECT_TRUE(expanded().isEmpty());
}

// One answer per switch: after No the other component or tab loads without a second question.
// Two answers stand ready, so a repeated question shows in the count.
TEST_F(Data3WindowTest, NoToTheSaveQuestionIsAskedOncePerSwitch) {
    const auto switch_after_edit = [&](const std::function<void()>& click) {
        edit_first_cell();
        const std::size_t before = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::No);
        dialogs.answer_msgbox(msgbox::No);
        click();
        EXPECT_EQ(dialogs.asked().size(), before + 1);
        EXPECT_TRUE(dialogs.asked().back().prompt.startsWith("Save changes to Emissions of "));
        EXPECT_FALSE(window->frame().grids.edited());
    };
    switch_after_edit([&] { click_node("Beta herd"); });
    EXPECT_EQ(window->frame().grids.component_id(), 11);
    EXPECT_EQ(control<QTreeWidget>("TreeView1")->currentItem(), tree_item("Beta herd"));
    EXPECT_NE(stored("Emissions", 10)[0].first(), "7");

    click_node("Alpha herd");
    switch_after_edit([&] {
        auto* tabs = control<QTabBar>("TabStrip1");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    });
    EXPECT_EQ(window->frame().grids.section(), 3);
}

// The ways of reloading the grid, or of writing it, that a user takes while an editor is open,
// clicking as the user does, with the questions each asks (every one answered Yes): about the
// changes of an edited grid, then about Alpha herd's linked component.
struct GridChange {
    const char* label;
    std::function<void(Data3Window&)> act;
    int questions_unedited;
    int questions_edited;
};
std::vector<GridChange> grid_changes() {
    const auto click = [](Data3Window& w, const char* name) {
        QTest::mouseClick(w.findChild<QPushButton*>(name), Qt::LeftButton);
    };
    const auto click_node = [](Data3Window& w, const QString& text) {
        auto* tree = w.findChild<QTreeWidget*>("TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found.front()).center());
    };
    return {
        {"the Sequestration tab",
         [](Data3Window& w) {
             auto* tabs = w.findChild<QTabBar*>("TabStrip1");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
         },
         0, 2},
        {"another component", [=](Data3Window& w) { click_node(w, "Beta herd"); }, 0, 2},
        {"a search result",
         [=](Data3Window& w) {
             w.findChild<QLineEdit*>("Text1")->setText("Beta");
             click(w, "Command6");
             click_node(w, "Beta herd");
         },
         0, 2},
        {"Add rows", [=](Data3Window& w) { click(w, "Command4"); }, 0, 0},
        // Alpha herd's Save asks about its linked components, edited or not.
        {"Save", [=](Data3Window& w) { click(w, "Command2"); }, 1, 1},
    };
}

// A Unit cell's list, opened as the user opens it (a click on the cell, "t" typed), and the
// grid reloaded or saved: the list is gone first, and a choice that still reaches it (an item
// clicked, Enter in its box) writes nothing, neither into the grid now shown nor into its
// headers.
TEST_F(Data3WindowTest, EveryReloadClosesAnOpenListFirst) {
    for (const GridChange& change : grid_changes()) {
        SCOPED_TRACE(change.label);
        memory = {};
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        click_cell(1, 5);
        QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_T);
        auto* list5 = control<QListWidget>("List5");
        ASSERT_TRUE(list5->isVisible());
        ASSERT_EQ(list5->count(), 2);  // hectare, kg
        const std::size_t asked = dialogs.asked().size();
        for (int i = 0; i < change.questions_unedited; ++i) dialogs.answer_msgbox(msgbox::Yes);

        change.act(*window);
        EXPECT_FALSE(control<QWidget>("Frame4")->isVisible());
        EXPECT_EQ(dialogs.asked().size(), asked + change.questions_unedited);
        const SectionGrids& grids = window->frame().grids;
        const QStringList display = test::grid_cells(grids.display);
        const QStringList ids = test::grid_cells(grids.ids);
        emit list5->itemClicked(list5->item(1));
        QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
        EXPECT_EQ(test::grid_cells(grids.display), display);
        EXPECT_EQ(test::grid_cells(grids.ids), ids);
        EXPECT_FALSE(test::row_cells(grids.display, 0).contains("kg"));
        EXPECT_FALSE(control<QWidget>("Frame4")->isVisible());
    }
}

// A figure typed into a text box is in its cell as it is typed, and the box closing on a reload
// or a save takes it: the reload's question saves it on Yes, Save saves it.
// Enter acts in the search box, on the grid and in the cell editors (tests above and in the
// editor closing tests); in the level, filter and unit lists, in the tree and in the notes box
// (a line break there) it runs no button: no search, save, close or OK answers it. On a button
// with the focus it presses that button.
TEST_F(Data3WindowTest, EnterInAnyOtherBoxRunsNothingAndPressesAFocusedButton) {
    test::expect_enter_does_nothing(
        *window, {"Combo3", "Combo1", "Combo5", "Combo4", "Combo2", "TreeView1"});
    click_cell(3, 9);  // "third"
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    ASSERT_TRUE(control<QWidget>("Frame2")->isVisible());
    test::expect_enter_does_nothing(*window, {"Text2"});
    EXPECT_TRUE(control<QWidget>("Frame2")->isVisible());
    EXPECT_EQ(stored("Emissions", 10)[2].last(), "third");
    EXPECT_TRUE(dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(*window);
}

TEST_F(Data3WindowTest, WhatATextBoxHoldsIsTakenByAReloadOrASave) {
    for (const GridChange& change : grid_changes()) {
        if (change.label == std::string("Add rows")) continue;
        SCOPED_TRACE(change.label);
        memory = {};
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        click_cell(2, 0);  // -99999
        QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_7);
        ASSERT_TRUE(control<QLineEdit>("Text5")->isVisible());
        const std::size_t asked = dialogs.asked().size();
        for (int i = 0; i < change.questions_edited; ++i) dialogs.answer_msgbox(msgbox::Yes);

        change.act(*window);
        EXPECT_FALSE(control<QWidget>("Frame4")->isVisible());
        EXPECT_EQ(dialogs.asked().size(), asked + change.questions_edited);
        EXPECT_EQ(stored("Emissions", 10)[1].value(2), "-999997");
        Database core = Database::open(state.core_db_path);
        core.execute(QStringLiteral("UPDATE [Emissions] SET [CO2] = -99999 WHERE [CO2] = -999997"));
    }
}

// The notes box open when the grid is reloaded, reshaped or saved: its text goes into its cell
// first, as for a figure typed into a text box, so the reload's question saves it on Yes, Save
// saves it and "Add rows" keeps it in its cell. The box is closed, and its "OK" reaching it
// afterwards writes nothing.
TEST_F(Data3WindowTest, TheNotesBoxsTextIsTakenByAReloadAReshapeOrASave) {
    for (const GridChange& change : grid_changes()) {
        SCOPED_TRACE(change.label);
        memory = {};
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        click_cell(3, 9);  // "third"
        QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
        ASSERT_TRUE(control<QWidget>("Frame2")->isVisible());
        control<QPlainTextEdit>("Text2")->setPlainText("a note");
        const std::size_t asked = dialogs.asked().size();
        for (int i = 0; i < change.questions_edited; ++i) dialogs.answer_msgbox(msgbox::Yes);

        change.act(*window);
        EXPECT_FALSE(control<QWidget>("Frame2")->isVisible());
        EXPECT_TRUE(control<QTableView>("MSFlexGrid1")->isEnabled());
        EXPECT_EQ(dialogs.asked().size(), asked + change.questions_edited);
        const SectionGrids& grids = window->frame().grids;
        if (change.label == std::string("Add rows")) {
            EXPECT_EQ(grids.display.TextMatrix(3, 9), "a note");
        } else {
            EXPECT_EQ(stored("Emissions", 10)[2].last(), "a note");
        }
        const QStringList display = test::grid_cells(grids.display);
        control<QPushButton>("Command10")->click();  // OK
        EXPECT_EQ(test::grid_cells(grids.display), display);
        Database core = Database::open(state.core_db_path);
        core.execute(
            QStringLiteral("UPDATE [Emissions] SET [Notes] = 'third' WHERE [Notes] = 'a note'"));
    }
}

// A word added to a row's note in the notes box and saved, as an administrator does it: every
// other value of the table stays as stored (the row's empty figures empty), and so does the core's
// identity, which the farms' saved options are kept by. A figure typed and saved then changes the
// identity, and that figure alone. Straw/chaff, linked with nothing, holds one row whose figures
// but the first are empty.
TEST_F(Data3WindowTest, ANoteSavedKeepsEveryOtherValueAndTheIdentityAFigureSavedChangesThem) {
    db.exec("INSERT INTO [Emissions] VALUES (15, 1, '', 0.1, NULL, NULL, NULL, NULL, 1, '', "
            "NULL, 'A', 'a note');");
    control<QMenu>("mnuTree")->actions().at(0)->trigger();  // "&Expand All"
    click_node("Straw/chaff");
    ASSERT_EQ(window->frame().grids.component_id(), 15);
    const auto table = stored_kinds("Emissions");
    const QString identity = core_identity();
    const auto straw_row = [&](const std::vector<QStringList>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].front() == "whole 15") return i;
        return rows.size();
    };
    const std::size_t straw = straw_row(table);
    ASSERT_LT(straw, table.size());

    click_cell(1, 9);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_Return);
    ASSERT_TRUE(control<QWidget>("Frame2")->isVisible());
    control<QPlainTextEdit>("Text2")->setPlainText("a note, a word");
    control<QPushButton>("Command10")->click();  // OK
    const std::size_t asked = dialogs.asked().size();
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);  // Save
    EXPECT_EQ(dialogs.asked().size(), asked);  // no linked components, no question
    auto expected = table;
    expected[straw][12] = "text a note, a word";
    EXPECT_EQ(stored_kinds("Emissions"), expected);
    EXPECT_EQ(core_identity(), identity);
    EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 1), "");  // still empty, not "0"

    click_cell(1, 1);
    QTest::keyClick(control<QTableView>("MSFlexGrid1"), Qt::Key_2);
    QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
    expected[straw][4] = "real 2";  // CH4
    EXPECT_EQ(stored_kinds("Emissions"), expected);
    EXPECT_NE(core_identity(), identity);
}

// An administrator who links Beta herd to Alpha herd and presses Save with nothing edited gives
// Beta herd Alpha herd's rows, after the question that names both; No gives it nothing. Alpha
// herd's own rows stay as stored either way.
TEST_F(Data3WindowTest, SaveWithNothingEditedAsksAndGivesTheLinkedComponentTheRows) {
    const auto alpha = stored_kinds("Emissions");
    const auto save = [&](int answer) {
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(answer);
        QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, "Linked Components");
        EXPECT_TRUE(dialogs.asked().back().prompt.contains(": Alpha herd, Beta herd. Are you"));
    };
    save(msgbox::No);
    EXPECT_EQ(stored_kinds("Emissions"), alpha);
    save(msgbox::Yes);
    EXPECT_EQ(stored("Emissions", 11), stored("Emissions", 10));
    EXPECT_EQ(stored("Emissions", 11).size(), 3u);
    auto without_beta = stored_kinds("Emissions");
    std::erase_if(without_beta, [](const QStringList& row) { return row.front() == "whole 11"; });
    EXPECT_EQ(without_beta, alpha);
}

// Enter held on Save past the key's repeat delay: the question about the linked components opens
// once, as the key comes up, and stays open for the user to answer; nothing is saved meanwhile.
TEST_F(Data3WindowTest, AHeldEnterOnSaveLeavesTheLinkedComponentsQuestionOpen) {
    const auto alpha = stored_kinds("Emissions");
    QtDialogService asking;
    Data3Window shown(state, memory, settings, asking);
    shown.show();
    const test::HeldKey held =
        test::hold_key(*shown.findChild<QPushButton*>(QStringLiteral("Command2")), Qt::Key_Return);
    ASSERT_EQ(held.questions.size(), 1);
    EXPECT_TRUE(held.questions[0].contains(": Alpha herd, Beta herd. Are you"))
        << held.questions[0].toStdString();
    EXPECT_TRUE(held.open_after_release);
    EXPECT_TRUE(held.answered_by_press);
    EXPECT_EQ(stored_kinds("Emissions"), alpha);
}

// Each key held, as X sends it, on each button of Data Input that asks: Save of a component with
// linked components ("Linked Components"), and Close with an edited grid ("Save changes to
// …?"). The question opens once and stays open however the repeats came; a press given after it
// showed answers it (No, or Cancel where it has one); no row of the core changes and the window
// stays with what it showed.
TEST_F(Data3WindowTest, AKeyHeldOnAButtonThatAsksLeavesItsQuestionOpen) {
    const struct {
        const char* button;
        bool edits;
        QString question;
    } buttons[] = {
        {"Command2", false,
         "This is a linked component, the data currently displayed will be saved for the "
         "following components: Alpha herd, Beta herd. Are you sure you wish to proceed?"},
        {"Command3", true, "Save changes to Emissions of Alpha herd?"},
    };
    for (const auto& b : buttons) {
        for (const test::ButtonKey& k : test::kButtonKeys) {
            SCOPED_TRACE(std::string(b.button) + ", " + k.name);
            QtDialogService asking;
            window = std::make_unique<Data3Window>(state, memory, settings, asking);
            window->show();
            if (b.edits) edit_first_cell();
            const auto before = test::database_rows(state.core_db_path);
            test::Hold hold;
            hold.modifiers = k.modifiers;
            const test::HeldKey held =
                test::hold_key(*control<QPushButton>(b.button), k.key, hold);
            EXPECT_EQ(held.questions, QStringList{b.question});
            EXPECT_TRUE(held.open_after_release);
            EXPECT_TRUE(held.answered_by_press);
            EXPECT_EQ(held.left_open, QStringList());
            EXPECT_EQ(test::database_rows(state.core_db_path), before);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->frame().grids.edited(), b.edits);
            window.reset();
        }
    }
}

// Every way of closing (the Close button, Escape outside the grid, the window's close box) asks
// about an edited grid: Cancel keeps the window and the edit, No closes without saving.
TEST_F(Data3WindowTest, EveryCloseAsksAboutAnEditedGrid) {
    const struct {
        const char* way;
        std::function<void(Data3Window&)> close;
    } ways[] = {
        {"Close",
         [](Data3Window& w) {
             QTest::mouseClick(w.findChild<QPushButton*>("Command3"), Qt::LeftButton);
         }},
        {"Escape", [](Data3Window& w) { QTest::keyClick(&w, Qt::Key_Escape); }},
        {"close box", [](Data3Window& w) { w.close(); }},
    };
    const auto first_row = stored("Emissions", 10)[0];
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        edit_first_cell();
        const std::size_t before = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::Cancel);
        way.close(*window);
        ASSERT_EQ(dialogs.asked().size(), before + 1);
        EXPECT_EQ(dialogs.asked().back().prompt, "Save changes to Emissions of Alpha herd?");
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->frame().grids.edited());

        dialogs.answer_msgbox(msgbox::No);
        way.close(*window);
        EXPECT_EQ(dialogs.asked().size(), before + 2);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(stored("Emissions", 10)[0], first_row);
    }
}

// A grid just loaded and looked through without a change (a figure's box, a list and the notes
// box each opened and closed by Enter or OK on what they showed): no command that drops the grid
// asks about it. The first figure typed, each of them asks.
TEST_F(Data3WindowTest, NoCommandAsksAboutAGridJustLoadedAndLeftAsItWas) {
    const struct {
        const char* label;
        std::function<void()> run;
        bool closes;
    } commands[] = {
        {"another component", [&] { click_node("Beta herd"); }, false},
        {"another tab",
         [&] {
             auto* tabs = control<QTabBar>("TabStrip1");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
         },
         false},
        {"the section filter",
         [&] {
             choose("Combo3", QStringLiteral("2nd"));
             choose("Combo1", QStringLiteral("Economic"));
         },
         false},
        {"a search result",
         [&] {
             control<QLineEdit>("Text1")->setText("Beta");
             QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
             click_node("Beta herd");
         },
         false},
        {"Close", [&] { QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton); },
         true},
        {"Escape", [&] { QTest::keyClick(window.get(), Qt::Key_Escape); }, true},
        {"the close box", [&] { window->close(); }, true},
    };
    for (const bool edit : {false, true}) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(command.label) + (edit ? ", edited" : ""));
            memory = {};
            window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
            window->show();
            auto* grid = control<QTableView>("MSFlexGrid1");
            click_cell(1, 0);
            QTest::keyClick(grid, Qt::Key_Return);
            QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
            click_cell(1, 10);  // Tillage: Plough (3)
            QTest::keyClick(grid, Qt::Key_Return);
            ASSERT_TRUE(control<QListWidget>("List5")->isVisible());
            QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
            click_cell(3, 9);  // the notes
            QTest::keyClick(grid, Qt::Key_Return);
            ASSERT_TRUE(control<QWidget>("Frame2")->isVisible());
            control<QPushButton>("Command10")->click();  // OK
            ASSERT_FALSE(window->frame().grids.edited());
            if (edit) {
                edit_first_cell();
                dialogs.answer_msgbox(msgbox::No);
            }
            const std::size_t asked = dialogs.asked().size();
            command.run();
            ASSERT_EQ(dialogs.asked().size(), asked + (edit ? 1 : 0));
            if (edit)
                EXPECT_TRUE(dialogs.asked().back().prompt.startsWith("Save changes to Emissions"));
            EXPECT_EQ(window->isVisible(), !command.closes);
        }
    }
}

// Status bar panel 1 is as wide as the left pane: it ends where the splitter bar begins.
TEST_F(Data3WindowTest, StatusPanelOneReachesTheSplitterBar) {
    auto* splitter = control<QSplitter>("Picture4");
    const QList<QLabel*> panels =
        control<QStatusBar>("StatusBar1")->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 2);
    const int total = splitter->sizes().value(0) + splitter->sizes().value(1);
    for (const int left : {230, 400, 260}) {
        splitter->setSizes({left, total - left});
        QCoreApplication::processEvents();
        const int bar = splitter->handle(1)->mapTo(window.get(), QPoint(0, 0)).x();
        const int panel_end = panels[0]->mapTo(window.get(), QPoint(panels[0]->width(), 0)).x();
        EXPECT_EQ(panel_end, bar) << left;
    }
}

// While a section loads, the bar lies over the splitter bar with the grid hidden, and moves
// once per row; afterwards the bar is hidden and the grid back.
TEST_F(Data3WindowTest, ALoadShowsTheBarOverTheSplitterWithTheGridHidden) {
    auto* bar = control<QProgressBar>("ProgressBar1");
    auto* grid = control<QTableView>("MSFlexGrid1");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    struct Seen {
        QRect geometry;
        int maximum = 0;
        QList<int> values;
        bool grid_visible = true;
    } seen;
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [&](int value) {
        if (value == 0) return;
        seen.geometry = bar->geometry();
        seen.maximum = bar->maximum();
        seen.values << value;
        seen.grid_visible = grid->isVisible() || !bar->isVisible();
    });
    window->frame().tab_click(1);
    const QWidget* handle = control<QSplitter>("Picture4")->handle(1);
    EXPECT_EQ(seen.geometry, QRect(handle->mapTo(window.get(), QPoint(0, 0)), handle->size()));
    EXPECT_EQ(seen.maximum, 3);
    EXPECT_EQ(seen.values, (QList<int>{1, 2, 3}));
    EXPECT_FALSE(seen.grid_visible);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(grid->isVisible());
}

// The tree shows each node's picture: components, sub-components and linked components, with
// no colour of their own.
TEST_F(Data3WindowTest, TheTreeShowsThePicturesOfItsNodes) {
    auto* tree = control<QTreeWidget>("TreeView1");
    const TreeModel& nodes = window->frame().TreeView1;
    std::map<int, QImage> icons;
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        const int picture = nodes.node(item->data(0, Qt::UserRole).toInt()).Image;
        EXPECT_EQ(item->data(0, kPictureRole).toInt(), picture);
        EXPECT_EQ(picture == 2, item->parent() != nullptr && picture != 3);
        ASSERT_FALSE(item->icon(0).isNull());
        EXPECT_EQ(item->data(0, Qt::ForegroundRole), QVariant());
        if (icons.count(picture) == 0) icons[picture] = item->icon(0).pixmap(16, 16).toImage();
        ++count;
    }
    ASSERT_GT(count, 0);
    EXPECT_GE(icons.size(), 2u);
    // Each picture is drawn differently.
    for (const auto& [picture, image] : icons)
        for (const auto& [other, other_image] : icons)
            if (picture != other) EXPECT_NE(image, other_image);
}

// The style's standard icons of the tree's three pictures, counted as they are asked for.
class CountingStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    mutable int asked = 0;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (icon == SP_DirIcon || icon == SP_FileIcon || icon == SP_FileLinkIcon) ++asked;
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};

// Each picture of the tree is made once for the window, however many nodes show it and however
// often the tree is rebuilt: asked for anew per node, the icon theme's files were looked through
// for every node of every search.
TEST_F(Data3WindowTest, TheTreeMakesEachPictureOnceForTheWindow) {
    const QString style_name = QApplication::style()->name();
    auto* counting = new CountingStyle(QStyleFactory::create(style_name));
    QApplication::setStyle(counting);
    window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
    window->show();
    for (const char* level : {"2nd", "1st", "2nd", "1st"})
        choose("Combo3", QString::fromLatin1(level));
    control<QTreeWidget>("TreeView1")->expandAll();
    QApplication::processEvents();
    const int asked = counting->asked;
    window.reset();
    QApplication::setStyle(QStyleFactory::create(style_name));
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, 3);  // component, sub-component, linked component
}

// A screen wider than 800 pixels gives the window its share of it, centred; a smaller one (the
// offscreen platform's is 800 pixels wide) a maximised window.
TEST_F(Data3WindowTest, TheWindowTakesItsSizeFromTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const Data3Placement placement = data3_placement(screen.size());
    EXPECT_EQ(window->isMaximized(), placement.maximised);
    if (!placement.maximised) {
        EXPECT_EQ(window->size(), placement.size_twips / 15);
        EXPECT_LE(std::abs(window->geometry().center().x() - screen.center().x()), 1);
    }
    EXPECT_NE(window->size(), QSize(1100, 640));
}

TEST_F(Data3WindowTest, TheSplitterPositionIsStoredInTwips) {
    window->accept();
    const int stored = settings.GetSetting("KESTRAN_DB1", "Settings", "P4_left_data3").toInt();
    EXPECT_GE(stored, 3250);
    EXPECT_EQ(stored % 15, 0);
    const QString shot = qEnvironmentVariable("KESTRAN_SCREENSHOT");
    if (!shot.isEmpty()) {
        Data3Window again(state, memory, settings, dialogs);
        again.show();
        again.grab().save(shot);
    }
}

// A splitter position the settings file does not take is told once as the window closes, and
// the window closes all the same.
TEST_F(Data3WindowTest, ASplitterPositionTheSettingsFileDoesNotTakeIsTold) {
    test::BlockedMainSettings blocked(settings, dialogs,
                                      {{QStringLiteral("Settings"), "P4_left_data3", "6570"}});
    ASSERT_TRUE(blocked.ready());
    dialogs.answer_msgbox(msgbox::OK);
    window->accept();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    settings.tell_failures_through(nullptr);
}

// The splitter opens where the user left it: three openings and closings without a drag show
// and store the same edge each time; a drag moves the edge that the next opening shows. The
// stored edge is wider than the offscreen screen gives the left pane's share, so a pane that
// took its share of the window's size would move.
TEST_F(Data3WindowTest, TheSplitterReopensWhereTheUserLeftIt) {
    window.reset();
    const auto stored = [&] {
        return settings.GetSetting("KESTRAN_DB1", "Settings", "P4_left_data3").toInt();
    };
    settings.SaveSetting("KESTRAN_DB1", "Settings", "P4_left_data3", "6570");
    const auto open_window = [&] {
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        QCoreApplication::processEvents();
        return control<QSplitter>("Picture4");
    };
    for (int cycle = 1; cycle <= 3; ++cycle) {
        SCOPED_TRACE(cycle);
        const QSplitter* splitter = open_window();
        EXPECT_EQ(splitter->sizes().value(0) * 15, 6570);
        window->accept();
        EXPECT_EQ(stored(), 6570);
    }

    QSplitter* splitter = open_window();
    QWidget* bar = splitter->handle(1);
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(-58, 5), bar->mapToGlobal(QPointF(-58, 5)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(bar, &move);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-58, 5));
    EXPECT_EQ(splitter->sizes().value(0), 6570 / 15 - 60);
    window->accept();
    EXPECT_EQ(stored(), 6570 - 900);
    for (int cycle = 1; cycle <= 2; ++cycle) {
        SCOPED_TRACE(cycle);
        EXPECT_EQ(open_window()->sizes().value(0) * 15, 6570 - 900);
        window->accept();
        EXPECT_EQ(stored(), 6570 - 900);
    }
}

// The splitter dragged as a user drags it, step by step, past the window's left edge, then its
// right edge, then the left edge again: it stops with 3250 twips left to the pane on that side,
// nothing of either pane is lost, the window keeps its size, and closing stores where it stopped.
TEST_F(Data3WindowTest, TheSplitterStopsShortOfEitherEdge) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    auto* splitter = control<QSplitter>("Picture4");
    QWidget* bar = splitter->handle(1);
    const QSize size = window->size();
    struct Drag {
        const char* past;
        int to_x;             // where the pointer goes, in the window
        int pane_at_minimum;  // 0 left, 1 right
    };
    const Drag drags[] = {{"the left edge", -60, 0},
                          {"the right edge", size.width() + 60, 1},
                          {"the left edge again", -600, 0},
                          {"the right edge again", size.width() + 600, 1}};
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.past);
        const QPoint grab(bar->width() / 2, bar->height() / 2);
        const int from_x = bar->mapTo(window.get(), grab).x();
        QTest::mousePress(bar, Qt::LeftButton, {}, grab);
        const int step = drag.to_x < from_x ? -40 : 40;
        QPoint at = grab;
        for (int x = from_x; (step < 0) ? x > drag.to_x : x < drag.to_x; x += step) {
            at = bar->mapFrom(window.get(), QPoint(x, bar->mapTo(window.get(), grab).y()));
            QTest::mouseMove(bar, at);
        }
        at = bar->mapFrom(window.get(), QPoint(drag.to_x, bar->mapTo(window.get(), grab).y()));
        QTest::mouseMove(bar, at);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
        settle();
        expect_splitter_stopped(drag.pane_at_minimum, size);
    }
    const int left = splitter->sizes().value(0);
    window->accept();
    EXPECT_EQ(stored_splitter(), left * 15);
    EXPECT_LE(stored_splitter(), size.width() * 15 - 3250);
}

// A stored position nearer either edge than 3250 twips, or none a number reads from, opens within
// the bounds, with the window at the size the screen gives it; closing stores the position shown.
TEST_F(Data3WindowTest, AStoredSplitterOutsideItsBoundsOpensWithinThem) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    const QSize size = window->size();
    window.reset();
    struct Stored {
        const char* text;
        int pane_at_minimum;
    };
    const Stored cases[] = {{"0", 0},     {"-4000", 0},  {"3249", 0},      {"left", 0},
                            {"58140", 1}, {"999999", 1}, {"2147483647", 1}};
    for (const Stored& stored : cases) {
        SCOPED_TRACE(stored.text);
        settings.SaveSetting("KESTRAN_DB1", "Settings", "P4_left_data3", stored.text);
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        settle();
        expect_splitter_stopped(stored.pane_at_minimum, size);
        const int left = control<QSplitter>("Picture4")->sizes().value(0);
        window->accept();
        EXPECT_EQ(stored_splitter(), left * 15);
        window.reset();
    }
}

// A clicked cell's text in status bar panel 2, however long, is cut at the window's edge: the
// window keeps its size.
TEST_F(Data3WindowTest, ALongCellTextInTheStatusBarLeavesTheWindowItsSize) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    settle();
    const QSize size = window->size();
    window->frame().grids.display.setTextMatrix(1, 0, QString(600, QLatin1Char('w')));
    window->refresh();
    click_cell(1, 0);
    settle();
    EXPECT_EQ(window->size(), size);
    expect_splitter_within_bounds();
}

// The section filter answered Cancel on the question about the edited grid: the grid stays, and
// so do the filter's entry, the tab, the field filter and the tree shown with it.
TEST_F(Data3WindowTest, CancelOnTheSectionFilterKeepsTheFilterWithTheGrid) {
    choose("Combo3", QStringLiteral("2nd"));
    edit_first_cell();
    const Data3Frame& frame = window->frame();
    const int builds = frame.tree_builds();
    const QStringList tree = expanded();
    const std::size_t before = dialogs.asked().size();
    dialogs.answer_msgbox(msgbox::Cancel);
    choose("Combo1", QStringLiteral("Economic"));
    ASSERT_EQ(dialogs.asked().size(), before + 1);
    EXPECT_EQ(dialogs.asked().back().prompt, "Save changes to Emissions of Alpha herd?");
    EXPECT_TRUE(frame.grids.edited());
    EXPECT_EQ(frame.grids.section(), 1);
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "All");
    EXPECT_EQ(frame.Combo1.Text(), "All");
    EXPECT_EQ(control<QTabBar>("TabStrip1")->currentIndex(), 0);
    EXPECT_EQ(frame.Combo5.ListCount(), 0);
    EXPECT_EQ(frame.tree_builds(), builds);
    EXPECT_EQ(expanded(), tree);

    // The same choice answered No loads the section and its field filter.
    dialogs.answer_msgbox(msgbox::No);
    choose("Combo1", QStringLiteral("Economic"));
    EXPECT_EQ(frame.grids.section(), 3);
    EXPECT_EQ(control<QComboBox>("Combo1")->currentText(), "Economic");
    EXPECT_GT(frame.Combo5.ListCount(), 0);
}

// Every command that loads other rows into the grid asks about an edit as choosing another
// component does: Yes saves it (after the linked components' own question) and then acts, No
// drops it and acts, Cancel keeps it and the grid as they were. The core's rows are checked each
// time: the edit (row 1's tCO2 of Alpha herd, linked to Beta herd, made 17) is in them after Yes
// alone.
TEST_F(Data3WindowTest, EveryCommandThatRefillsTheGridAsksAboutItsEdit) {
    QTemporaryDir folder;
    const QString workbook = folder.filePath(QStringLiteral("alpha.xlsx"));
    const auto menu_entry = [&](const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text) return action->trigger();
        FAIL() << "no menu entry " << text.toStdString();
    };
    const struct {
        const char* label;
        std::function<void()> before_edit;
        std::function<void()> command;
        // Whether the command did its work, checked after Yes and No; Cancel leaves the grid.
        std::function<bool()> acted;
    } commands[] = {
        {"another component",
         {},
         [&] { click_node("Beta herd"); },
         [&] { return window->frame().grids.component_id() == 11; }},
        {"another tab",
         {},
         [&] {
             auto* tabs = control<QTabBar>("TabStrip1");
             QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
         },
         [&] { return window->frame().grids.section() == 3; }},
        {"the section filter", [&] { choose("Combo3", QStringLiteral("2nd")); },
         [&] { choose("Combo1", QStringLiteral("Economic")); },
         [&] {
             return window->frame().grids.section() == 3 &&
                    control<QComboBox>("Combo1")->currentText() == "Economic";
         }},
        {"Excel Import",
         [&] {
             dialogs.answer_file(workbook);
             menu_entry(QStringLiteral("Excel Export"));
         },
         [&] {
             dialogs.answer_file(workbook);
             menu_entry(QStringLiteral("Excel Import"));
         },
         [&] { return window->frame().grids.display.TextMatrix(1, 0) == "1"; }},
        {"Close",
         {},
         [&] { QTest::mouseClick(control<QPushButton>("Command3"), Qt::LeftButton); },
         [&] { return !window->isVisible(); }},
    };
    const auto stored_co2 = [&] { return stored("Emissions", 10)[0][2]; };  // Sequence 1
    const auto rows = test::database_rows(state.core_db_path);
    const QString as_made = folder.filePath(QStringLiteral("core"));
    ASSERT_TRUE(QFile::copy(state.core_db_path, as_made));
    for (const auto& command : commands) {
        for (const int answer : {msgbox::Yes, msgbox::No, msgbox::Cancel}) {
            SCOPED_TRACE(std::string(command.label) + ", answered " + std::to_string(answer));
            window.reset();
            ASSERT_TRUE(QFile::remove(state.core_db_path));
            ASSERT_TRUE(QFile::copy(as_made, state.core_db_path));
            memory = {};
            window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
            window->show();
            if (command.before_edit) command.before_edit();
            edit_first_cell();
            const std::size_t asked = dialogs.asked().size();
            dialogs.answer_msgbox(answer);
            if (answer == msgbox::Yes) dialogs.answer_msgbox(msgbox::Yes);  // linked components
            command.command();
            QStringList questions;
            for (std::size_t i = asked; i < dialogs.asked().size(); ++i)
                if (dialogs.asked()[i].kind == "MsgBox") questions << dialogs.asked()[i].title;
            QStringList expected{"Data Input"};
            if (answer == msgbox::Yes) expected << "Linked Components";
            EXPECT_EQ(questions, expected);
            if (answer == msgbox::Yes) {
                EXPECT_EQ(stored_co2(), "17");
                EXPECT_EQ(stored("Emissions", 11), stored("Emissions", 10));
            } else {
                EXPECT_EQ(test::database_rows(state.core_db_path), rows);
            }
            EXPECT_EQ(command.acted(), answer != msgbox::Cancel);
            if (answer == msgbox::Cancel) {
                EXPECT_TRUE(window->isVisible());
                EXPECT_EQ(window->frame().grids.component_id(), 10);
                EXPECT_EQ(window->frame().grids.section(), 1);
                EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 0), "17");
                EXPECT_TRUE(window->frame().grids.edited());
            }
        }
    }
}

// The commands that rebuild only the tree (the search by its button and by Enter, the level,
// section "All" and data filters) leave the grid and its edit as they
// were and ask nothing; the edit is saved for the component it was made on.
TEST_F(Data3WindowTest, CommandsThatRebuildOnlyTheTreeKeepTheEditUnasked) {
    const struct {
        const char* label;
        std::function<void()> command;
    } commands[] = {
        {"Search",
         [&] {
             control<QLineEdit>("Text1")->setText("Beta");
             QTest::mouseClick(control<QPushButton>("Command6"), Qt::LeftButton);
         }},
        {"Enter in the search box",
         [&] {
             control<QLineEdit>("Text1")->setText("Gamma");
             QTest::keyClick(control<QLineEdit>("Text1"), Qt::Key_Return);
         }},
        {"the level filter", [&] { choose("Combo3", QStringLiteral("2nd")); }},
        {"the section filter's All",
         [&] {
             choose("Combo3", QStringLiteral("2nd"));
             choose("Combo1", QStringLiteral("All"));
         }},
        // The field filter runs the same search; it offers fields only once a section is chosen.
        {"the data filter",
         [&] {
             choose("Combo3", QStringLiteral("2nd"));
             choose("Combo4", QStringLiteral("No Data"));
         }},
    };
    const auto rows = test::database_rows(state.core_db_path);
    for (const auto& command : commands) {
        SCOPED_TRACE(command.label);
        memory = {};
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        edit_first_cell();
        const std::size_t asked = dialogs.asked().size();
        command.command();
        EXPECT_EQ(dialogs.asked().size(), asked);
        EXPECT_EQ(test::database_rows(state.core_db_path), rows);
        EXPECT_EQ(window->frame().grids.component_id(), 10);
        EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 0), "17");
        EXPECT_TRUE(window->frame().grids.edited());
    }
}

// The data grid's commands that make a row current, clicked as the user clicks them: "Delete
// row" after them removes that row. Alpha herd's Emissions grid holds 3 rows; "7" is typed into
// the first cell of the first one first, and the rows are told apart by their first cells.
TEST_F(Data3WindowTest, DeleteRowRemovesTheRowTheCommandBeforeItMadeCurrent) {
    const auto click = [&](const char* name) {
        QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton);
    };
    const auto first_cells = [&] {
        const Grid& display = window->frame().grids.display;
        QStringList cells;
        for (int r = 1; r < display.Rows(); ++r) cells << display.TextMatrix(r, 0);
        return cells;
    };
    const struct {
        const char* command;
        std::function<void()> make_current;
        int current;  // the data row made current, 0 for the last
    } cases[] = {
        {"Add rows: the new row is current", [&] { click("Command4"); }, 0},
        {"a click on the second row", [&] { click_cell(2, 0); }, 2},
        {"Copy Row, then Paste: the row current before stays current",
         [&] {
             click_cell(2, 0);
             control<QRadioButton>("Option2")->click();
             click("Command11");
             click("Command12");
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        edit_first_cell();
        c.make_current();
        QStringList expected = first_cells();
        expected.removeAt(c.current == 0 ? expected.size() - 1 : c.current - 1);
        click("Command7");
        EXPECT_EQ(first_cells(), expected);
    }
}
// "Add rows" clicked, then a figure typed: it goes into the new row's cell, as on any cell the
// grid has current, not to the button, where a Space would add a further row.
TEST_F(Data3WindowTest, AfterAddRowsWhatIsTypedGoesIntoTheNewRow) {
    QApplication::setActiveWindow(window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    click_cell(1, 0);
    QTest::mouseClick(control<QPushButton>("Command4"), Qt::LeftButton);
    const Grid& display = window->frame().grids.display;
    ASSERT_EQ(display.Rows() - 1, 4);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5 "));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(display.Rows() - 1, 4);
    EXPECT_EQ(display.TextMatrix(4, 0), "5 ");
}

// The columns the window applies on the shipped core's "Dairy cows: enteric fermentation", whose
// notes run to several hundred characters: every column, its modifier column last, is in view,
// and Notes takes its twentieth of the room, Unit its fifth. Widened to their texts, the notes
// took half the grid and pushed the modifier column, which tells the rows apart, out of view.
TEST(Data3WindowColumns, EveryColumnIsInViewAndNotesTakesItsShare) {
    QTemporaryDir dir;
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    ProgramState state;
    state.core_db_path = dir.filePath(QStringLiteral("kestran1.mdb"));
    test::copy_of_shipped_core_db(dir);
    state.decimal_separator = QStringLiteral(".");
    Data3Memory memory;
    SettingsStore settings;
    ScriptedDialogService dialogs;
    for (const QSize size : {QSize(1000, 700), QSize(1400, 800), QSize(760, 560)}) {
        SCOPED_TRACE(size.width());
        Data3Window window(state, memory, settings, dialogs);
        window.show();
        window.showNormal();
        window.resize(size);
        window.open_on_component(QStringLiteral("Dairy cows: enteric fermentation"));
        settle();
        const SectionGrids& grids = window.frame().grids;
        ASSERT_EQ(grids.component_id(), 12);
        ASSERT_GT(grids.display.Cols(), grids.first_modifier_column());
        auto* grid = window.findChild<QTableView*>(QStringLiteral("MSFlexGrid1"));
        const int room = grid->viewport()->width();
        for (int c = 0; c < grids.display.Cols(); ++c) {
            EXPECT_GT(grid->columnWidth(c), 0) << c;
            EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), room)
                << grids.display.TextMatrix(0, c).toStdString();
        }
        // The rule's room: the columns' less the scroll bar's 350 twips.
        const double shared = grid->maximumViewportSize().width() - 350 / 15.0;
        EXPECT_NEAR(grid->columnWidth(grids.column_of(QStringLiteral("Notes"))), 0.05 * shared,
                    1.5);
        EXPECT_NEAR(grid->columnWidth(grids.column_of(QStringLiteral("Unit"))), 0.2 * shared, 1.5);
    }
}

// Data Input's component search (box and Search) and the tree it fills, on the names of
// `case_blind_names` as first-level components 21..24.
TEST(Data3WindowCaseBlind, TheComponentSearchIgnoresTheCaseOfEveryLetter) {
    test::CaseBlindCore core{QStringLiteral("data_editor_fixture.sql"),
                             QStringLiteral("INSERT INTO [Components] VALUES (%1, '%2', 1, 1, 0);")};
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    Data3Memory memory;
    SettingsStore settings;
    Data3Window window(core.state, memory, settings, core.dialogs);
    window.show();
    test::expect_case_blind_filter(
        [&](const QString& typed) {
            test::type_into(*window.findChild<QLineEdit*>(QStringLiteral("Text1")), typed);
        },
        [&] { return test::nodes_of(*window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"))); });
}

// The tree moved by the keys loads each component it reaches as a click does, after the same
// question about an edited grid; Cancel keeps the grid and puts the highlight back on the
// component it shows, by the keys and by the mouse alike.
TEST_F(Data3WindowTest, AComponentReachedByTheKeysIsLoadedAsAClickedOneIs) {
    auto* tree = control<QTreeWidget>("TreeView1");
    ASSERT_EQ(tree->currentItem(), tree_item("Alpha herd"));
    ASSERT_EQ(window->frame().grids.component_id(), 10);
    tree->setFocus();
    const auto press = [&](Qt::Key key) { QTest::keyClick(tree, key); };
    const struct {
        const char* key;
        Qt::Key pressed;
        const char* shown;
        long long component;
    } steps[] = {
        {"Down", Qt::Key_Down, "Beta herd", 11},
        {"Right, opening Beta herd", Qt::Key_Right, "Beta herd", 11},
        {"Down into it", Qt::Key_Down, "Straw/chaff", 15},
        {"Up", Qt::Key_Up, "Beta herd", 11},
        {"Home", Qt::Key_Home, "Alpha herd", 10},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        press(s.pressed);
        ASSERT_TRUE(window->isVisible());
        EXPECT_EQ(tree->currentItem(), tree_item(QString::fromLatin1(s.shown)));
        EXPECT_EQ(window->frame().grids.component_id(), s.component);
        EXPECT_EQ(window->frame().status_panel1(), QString::fromLatin1(s.shown));
        EXPECT_EQ(memory.data3_selected_component, QString::fromLatin1(s.shown));
    }

    const struct {
        const char* reached_by;
        std::function<void()> reach;
    } ways[] = {
        {"Down", [&] { press(Qt::Key_Down); }},
        {"a click", [&] { click_node(QStringLiteral("Beta herd")); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.reached_by);
        click_node(QStringLiteral("Alpha herd"));
        edit_first_cell();
        tree->setFocus();
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::Cancel);
        way.reach();
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().prompt, "Save changes to Emissions of Alpha herd?");
        EXPECT_EQ(tree->currentItem(), tree_item("Alpha herd"));
        EXPECT_EQ(window->frame().grids.component_id(), 10);
        EXPECT_TRUE(window->frame().grids.edited());

        dialogs.answer_msgbox(msgbox::No);
        way.reach();
        EXPECT_EQ(dialogs.asked().size(), asked + 2);
        EXPECT_EQ(tree->currentItem(), tree_item("Beta herd"));
        EXPECT_EQ(window->frame().grids.component_id(), 11);
    }
}

// In the cell editor's list the keys move the highlight only, a word typed at a user's pace too,
// past its pause; Enter then commits the entry highlighted, also when typing in the box had
// chosen another before.
TEST_F(Data3WindowTest, EnterCommitsTheListEntryTheKeysHighlighted) {
    const struct {
        const char* keys;
        std::function<void(QListWidget&)> press;
    } ways[] = {
        {"Down, Down",
         [](QListWidget& list) {
             QTest::keyClick(&list, Qt::Key_Down);
             QTest::keyClick(&list, Qt::Key_Down);
         }},
        {"the third entry's name typed",
         [this](QListWidget& list) {
             test::send_keys(*window, test::word_keys(list.item(2)->text()), [] { return true; });
             QTest::qWait(2 * QApplication::keyboardInputInterval());
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.keys);
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        auto* grid = control<QTableView>("MSFlexGrid1");
        const QModelIndex cell = grid->model()->index(0, 10);  // Tillage
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        QTest::keyClick(grid, Qt::Key_Return);
        auto* list5 = control<QListWidget>("List5");
        ASSERT_TRUE(list5->isVisible());
        ASSERT_GT(list5->count(), 2);
        const QString before = window->frame().grids.display.TextMatrix(1, 10);
        list5->setFocus();
        list5->setCurrentRow(0);
        way.press(*list5);
        EXPECT_TRUE(list5->isVisible());
        EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 10), before);
        const QString highlighted = list5->item(2)->text();
        ASSERT_NE(highlighted, before);
        EXPECT_EQ(list5->currentRow(), 2);
        QTest::keyClick(control<QLineEdit>("Text5"), Qt::Key_Return);
        EXPECT_FALSE(list5->isVisible());
        EXPECT_EQ(window->frame().grids.display.TextMatrix(1, 10), highlighted);
    }
}

}  // namespace
}  // namespace kestran
