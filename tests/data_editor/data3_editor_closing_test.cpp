#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "data3_window.h"
#include "editor_test_fixture.h"
#include "event_waits.h"
#include "grid_cells.h"
#include "settings_store.h"
#include "xlsx_reader.h"

namespace kestran {
namespace {

// A display grid cell: row 1 is the first data row.
struct Cell {
    int row = 0;
    int col = 0;
    bool operator==(const Cell&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Cell& cell) {
    return out << "(" << cell.row << ", " << cell.col << ")";
}

// "Data Input" driven only as a user drives it: mouse clicks on cells, keys sent wherever the
// focus is, buttons clicked. Nothing sets the view's current cell by hand. Public, for the
// tables of cases.
class Data3EditorClosingTest : public test::EditorTest {
  public:
    using EditorTest::dialogs;
    QTemporaryDir config;
    Data3Memory memory;
    SettingsStore settings;
    std::unique_ptr<Data3Window> window;

    void SetUp() override {
        EditorTest::SetUp();
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    }
    void open_window() {
        memory = {};
        window = std::make_unique<Data3Window>(state, memory, settings, dialogs);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    template <typename W>
    W* control(const char* name) {
        return window->findChild<W*>(QString::fromLatin1(name));
    }
    QTableView* grid() { return control<QTableView>("MSFlexGrid1"); }
    const Grid& display() { return window->frame().grids.display; }
    int last_col() { return display().Cols() - 1; }

    Cell frame_cell() { return {display().Row(), display().Col()}; }
    Cell view_cell() {
        const QModelIndex index = grid()->currentIndex();
        return {index.row() + 1, index.column()};
    }
    // The cell the view highlights is the frame's current cell, the one every command acts on.
    void expect_view_on_frame() {
        EXPECT_EQ(view_cell(), frame_cell());
        const QModelIndexList selected = grid()->selectionModel()->selectedIndexes();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ((Cell{selected.front().row() + 1, selected.front().column()}), frame_cell());
    }

    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void click_cell(Cell cell) {
        const QModelIndex index = grid()->model()->index(cell.row - 1, cell.col);
        grid()->scrollTo(index);
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                          grid()->visualRect(index).center());
    }
    void click_tab(int index) {
        auto* tabs = control<QTabBar>("TabStrip1");
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    // A key pressed on the keyboard goes to the widget with the focus.
    void press(Qt::Key key, char text = 0) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        if (text)
            QTest::keyClick(focus, text);
        else
            QTest::keyClick(focus, key);
    }
    void click_tree_item(const QString& text) {
        auto* tree = control<QTreeWidget>("TreeView1");
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(found.front()).center());
    }
    // A File menu entry, as a click on it runs it.
    void choose_menu_entry(const QString& text) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == text) return action->trigger();
        FAIL() << "no menu entry " << text.toStdString();
    }
    // A drop-down list reached by the keyboard, an entry chosen by typing its first character,
    // which the box takes once the typing pauses: it then shows the entry the window holds.
    void type_into_combo(const char* name, char key) {
        auto* combo = control<QComboBox>(name);
        const ListModel& list = QLatin1String(name) == QLatin1String("Combo3")
                                    ? window->frame().Combo3
                                    : window->frame().Combo1;
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClick(combo, key);
        ASSERT_TRUE(test::wait_until([&] { return combo->currentText() == list.Text(); }));
    }
    void click_list_item(int row) {
        auto* list5 = control<QListWidget>("List5");
        ASSERT_LT(row, list5->count());
        QTest::mouseClick(list5->viewport(), Qt::LeftButton, {},
                          list5->visualItemRect(list5->item(row)).center());
    }
};

// One way of opening an editor and closing it, on the component Alpha herd. It returns the
// cell edited and the text it was to receive.
struct Closing {
    const char* label;
    std::function<std::pair<Cell, QString>(Data3EditorClosingTest&)> edit;
};

// One key or button pressed after the editor closed; it checks that it acted on `edited`, whose
// text was `text` when the editor closed.
struct FollowUp {
    const char* label;
    std::function<void(Data3EditorClosingTest&, Cell edited, const QString& text)> act;
};

TEST_F(Data3EditorClosingTest, AfterEveryClosingTheHighlightedCellIsTheCurrentCell) {
    using T = Data3EditorClosingTest;
    // Alpha herd's Emissions: tCO2 tCH4 tN20 tCO2e MJ Unit Ref "Case studies" Quality Notes,
    // then its modifier columns; row 1 holds the unit "hectare".
    const Closing closings[] = {
        {"Enter in the text box, tCO2e",
         [](T& t) {
             const Cell cell{1, 3};
             const QString typed = t.display().TextMatrix(1, 3) + "7";
             t.click_cell(cell);
             t.press(Qt::Key_7, '7');
             t.press(Qt::Key_Return);
             return std::pair{cell, typed};
         }},
        {"Enter in the list's box, Unit",
         [](T& t) {
             const Cell cell{1, 5};
             t.click_cell(cell);
             t.press(Qt::Key_Return);
             for (int i = 0; i < QStringLiteral("hectare").size(); ++i) t.press(Qt::Key_Backspace);
             t.press(Qt::Key_K, 'k');
             t.press(Qt::Key_Return);
             return std::pair{cell, QStringLiteral("kg")};
         }},
        {"a click in the list, Unit",
         [](T& t) {
             const Cell cell{1, 5};
             t.click_cell(cell);
             t.press(Qt::Key_K, 'k');
             t.click_list_item(1);  // hectare, kg
             return std::pair{cell, QStringLiteral("kg")};
         }},
        {"OK in the notes box, Notes",
         [](T& t) {
             const Cell cell{3, 9};  // "third"
             t.click_cell(cell);
             t.press(Qt::Key_X, 'x');
             t.click("Command10");
             return std::pair{cell, QStringLiteral("thirdx")};
         }},
        {"Enter in the list's box, the last column",
         [](T& t) {
             const Cell cell{1, t.last_col()};
             t.click_cell(cell);
             t.press(Qt::Key_Return);
             // The list's first class, chosen by its first letter typed into the emptied box.
             const QString chosen = t.control<QListWidget>("List5")->item(0)->text();
             for (int i = 0; i < t.display().TextMatrix(1, cell.col).size(); ++i)
                 t.press(Qt::Key_Backspace);
             t.press(Qt::Key_unknown, chosen.at(0).toLower().toLatin1());
             t.press(Qt::Key_Return);
             return std::pair{cell, chosen};
         }},
        {"a click in the list, the last column",
         [](T& t) {
             const Cell cell{1, t.last_col()};
             t.click_cell(cell);
             t.press(Qt::Key_Return);
             const QString chosen = t.control<QListWidget>("List5")->item(0)->text();
             t.click_list_item(0);
             return std::pair{cell, chosen};
         }},
        {"Enter in the list itself, the last column",
         [](T& t) {
             const Cell cell{1, t.last_col()};
             t.click_cell(cell);
             t.press(Qt::Key_Return);
             // The list reached by the keyboard, an item chosen with the arrow keys.
             auto* list5 = t.control<QListWidget>("List5");
             list5->setFocus(Qt::TabFocusReason);
             list5->setCurrentRow(-1);
             t.press(Qt::Key_Down);
             const QString chosen = list5->currentItem()->text();
             t.press(Qt::Key_Return);
             return std::pair{cell, chosen};
         }},
        {"OK in the notes box, the last column",
         [](T& t) {
             t.click_tab(4);       // Energy: MJ Unit Ref "Case studies" Quality Notes, one row
             t.click("Command4");  // Add rows
             const Cell cell{1, t.last_col()};
             EXPECT_EQ(t.display().TextMatrix(0, cell.col), "Notes");
             t.click_cell(cell);
             t.press(Qt::Key_Return);
             t.control<QPlainTextEdit>("Text2")->setPlainText("a note");
             t.click("Command10");
             return std::pair{cell, QStringLiteral("a note")};
         }},
    };
    const FollowUp follow_ups[] = {
        {"typing",
         [](T& t, Cell edited, const QString&) {
             t.press(Qt::Key_5, '5');
             EXPECT_EQ(t.frame_cell(), edited);
             EXPECT_NE(t.window->cell_editor().kind(), CellEditorKind::None);
         }},
        {"Enter",
         [](T& t, Cell edited, const QString&) {
             t.press(Qt::Key_Return);
             EXPECT_EQ(t.frame_cell(), edited);
             EXPECT_NE(t.window->cell_editor().kind(), CellEditorKind::None);
         }},
        {"Right arrow",
         [](T& t, Cell edited, const QString&) {
             t.press(Qt::Key_Right);
             EXPECT_EQ(t.frame_cell(), (Cell{edited.row, std::min(edited.col + 1, t.last_col())}));
         }},
        {"Delete row",
         [](T& t, Cell edited, const QString&) {
             QStringList expected;
             for (int r = 0; r < t.display().Rows(); ++r)
                 if (r != edited.row) expected << test::row_cells(t.display(), r);
             t.click("Command7");
             EXPECT_EQ(test::grid_cells(t.display()), expected);
         }},
        {"Delete Modifier",
         [](T& t, Cell edited, const QString&) {
             const QStringList headers = test::row_cells(t.display(), 0);
             QStringList expected = headers;
             if (edited.col >= 10) expected.removeAt(edited.col);  // a modifier column
             t.click("Command8");
             EXPECT_EQ(test::row_cells(t.display(), 0), expected);
         }},
        {"Copy, Paste",
         [](T& t, Cell edited, const QString& text) {
             const int rows = t.display().Rows();
             t.click("Command11");  // Copy, "Cell"
             t.click("Command12");  // Paste
             ASSERT_EQ(t.display().Rows(), rows + 1);
             EXPECT_EQ(t.display().TextMatrix(rows, edited.col), text);
         }},
    };
    for (const Closing& closing : closings) {
        for (const FollowUp& follow_up : follow_ups) {
            SCOPED_TRACE(std::string(closing.label) + " then " + follow_up.label);
            open_window();
            const auto [edited, text] = closing.edit(*this);
            EXPECT_EQ(display().TextMatrix(edited.row, edited.col), text);
            EXPECT_FALSE(control<QWidget>("Frame4")->isVisible());
            EXPECT_FALSE(control<QWidget>("Frame2")->isVisible());
            EXPECT_EQ(frame_cell(), edited);
            expect_view_on_frame();
            EXPECT_EQ(QApplication::focusWidget(), grid());
            follow_up.act(*this, edited, text);
            expect_view_on_frame();
            window.reset();
        }
    }
}

// Notes typed into the open notes box and the window closed: the question about the grid's
// changes is asked, as for a figure typed into a text box. Yes saves the notes, No drops them,
// Cancel keeps the window with the notes in their cell.
TEST_F(Data3EditorClosingTest, ClosingWithTheNotesBoxOpenAsksAboutItsNotes) {
    const auto notes_typed = [this] {
        open_window();
        click_cell({3, 9});  // "third"
        press(Qt::Key_Return);
        auto* text2 = control<QPlainTextEdit>("Text2");
        ASSERT_TRUE(text2->isVisible());
        QTest::keyClicks(text2, " and more");
    };
    const QString stored_note = stored("Emissions", 10)[2].last();
    ASSERT_EQ(stored_note, "third");

    notes_typed();
    dialogs.answer_msgbox(msgbox::Cancel);
    click("Command3");  // Close
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().prompt, "Save changes to Emissions of Alpha herd?");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(display().TextMatrix(3, 9), "third and more");
    EXPECT_TRUE(control<QTableView>("MSFlexGrid1")->isEnabled());

    notes_typed();
    dialogs.answer_msgbox(msgbox::No);
    click("Command3");
    EXPECT_EQ(dialogs.asked().size(), 2u);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored("Emissions", 10)[2].last(), "third");

    // Escape closes as Close does.
    notes_typed();
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::Yes);  // Alpha herd's linked component
    press(Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(stored("Emissions", 10)[2].last(), "third and more");

    // Notes opened and left as they were ask nothing.
    const std::size_t asked = dialogs.asked().size();
    open_window();
    click_cell({3, 9});
    press(Qt::Key_Return);
    click("Command3");
    EXPECT_EQ(dialogs.asked().size(), asked);
    EXPECT_FALSE(window->isVisible());
}

// "XYZ" typed into the open notes box of Alpha herd's Energy row, then a command that changes,
// reloads, copies or writes out the grid given as the user gives it: the command takes the note
// in its cell, the box closes, and the row saved (by the command, by the question it asks, or
// by Save afterwards) holds the note. A question answered No or a row deleted by the command
// are the user's own choices.
TEST_F(Data3EditorClosingTest, EveryCommandOnTheGridTakesTheOpenNotesBoxsText) {
    using T = Data3EditorClosingTest;
    QTemporaryDir files;
    const QString workbook = files.filePath("alpha energy.xlsx");
    const QString save_question = "Save changes to Energy of Alpha herd?";
    // Saving Alpha herd asks about its linked component, Beta herd.
    const auto linked_yes = [](T& t) { t.dialogs.answer_msgbox(msgbox::Yes); };
    const struct {
        const char* label;
        std::function<void(T&)> before_notes;  // a step before the notes are typed
        std::function<void(T&)> command;
        bool saved_by_command;  // else Save follows it
        int questions;          // asked by the command and the Save after it, dialogs included
        int rows_stored;        // Alpha herd's Energy rows as stored at the end
        std::vector<int> rows_with_note;
    } cases[] = {
        {"Add rows", {}, [](T& t) { t.click("Command4"); }, false, 1, 2, {1}},
        {"Delete row, the note's own", {}, [](T& t) { t.click("Command7"); }, false, 1, 0, {}},
        {"Delete grid", {}, [](T& t) { t.click("Command13"); }, false, 1, 0, {}},
        {"Add modifier >>",
         {},
         [](T& t) {
             const int cols = t.display().Cols();
             t.click("Command1");
             EXPECT_EQ(t.display().Cols(), cols + 1);
         },
         false,
         1,
         1,
         {1}},
        {"Copy, then Paste",
         {},
         [](T& t) {
             t.click("Command11");  // "Cell"
             t.click("Command12");
         },
         false,
         1,
         2,
         {1, 2}},
        {"Paste of a cell copied before",
         [](T& t) {
             t.click_cell({1, 4});  // Quality
             t.click("Command11");
         },
         [](T& t) { t.click("Command12"); },
         false,
         1,
         2,
         {1}},
        {"Ctrl+S",
         {},
         [&](T& t) {
             linked_yes(t);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
         },
         true,
         1,
         1,
         {1}},
        {"Save",
         {},
         [&](T& t) {
             linked_yes(t);
             t.click("Command2");
         },
         true,
         1,
         1,
         {1}},
        {"another component in the tree, answered Yes",
         {},
         [&](T& t) {
             t.dialogs.answer_msgbox(msgbox::Yes);
             linked_yes(t);
             t.click_tree_item("Beta herd");
             EXPECT_EQ(t.dialogs.asked().at(0).prompt, save_question);
             EXPECT_EQ(t.window->frame().grids.component_id(), 11);
         },
         true,
         2,
         1,
         {1}},
        {"another tab, answered Cancel",
         {},
         [&](T& t) {
             t.dialogs.answer_msgbox(msgbox::Cancel);
             t.click_tab(0);
             EXPECT_EQ(t.dialogs.asked().at(0).prompt, save_question);
             EXPECT_EQ(t.window->frame().grids.section(), 5);
         },
         false,
         2,
         1,
         {1}},
        {"another tab, answered No",
         {},
         [&](T& t) {
             t.dialogs.answer_msgbox(msgbox::No);
             t.click_tab(0);
             EXPECT_EQ(t.dialogs.asked().at(0).prompt, save_question);
             EXPECT_EQ(t.window->frame().grids.section(), 1);
         },
         true,
         1,
         1,
         {}},
        {"the section filter, answered Yes",
         {},
         [&](T& t) {
             t.type_into_combo("Combo3", '2');  // level "2nd", which offers the filters
             t.dialogs.answer_msgbox(msgbox::Yes);
             linked_yes(t);
             // The level's first component, Bulk store, has 101 Emissions rows, which the load
             // asks about.
             t.dialogs.answer_msgbox(msgbox::Yes);
             t.type_into_combo("Combo1", 'e');  // "Emissions"
             EXPECT_EQ(t.dialogs.asked().at(0).prompt, save_question);
             EXPECT_EQ(t.window->frame().grids.section(), 1);
             EXPECT_EQ(t.window->frame().grids.component_id(), 13);
         },
         true,
         3,
         1,
         {1}},
        {"Excel Export",
         {},
         [&](T& t) {
             t.dialogs.answer_file(workbook);
             t.choose_menu_entry("Excel Export");
             // Grid row r is sheet row r + 1; the Notes column 5 shows in sheet column 12.
             EXPECT_EQ(read_first_sheet(workbook, QLatin1Char('.')).text(2, 12), "XYZ");
         },
         false,
         2,
         1,
         {1}},
        {"Excel Import, its file dialog cancelled",
         {},
         [](T& t) {
             t.dialogs.answer_file(QString());
             t.choose_menu_entry("Excel Import");
         },
         false,
         2,
         1,
         {1}},
        {"Close, answered Yes",
         {},
         [&](T& t) {
             t.dialogs.answer_msgbox(msgbox::Yes);
             linked_yes(t);
             t.click("Command3");
             EXPECT_EQ(t.dialogs.asked().at(0).prompt, save_question);
             EXPECT_FALSE(t.window->isVisible());
         },
         true,
         2,
         1,
         {1}},
    };
    ASSERT_EQ(stored("Energy", 10).size(), 1u);
    ASSERT_EQ(stored("Energy", 10)[0].last(), "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        test::TempCoreDatabase fresh{QStringLiteral("data_editor_fixture.sql")};
        state = state_on(fresh);
        open_window();
        click_tab(4);  // Energy: MJ Unit Ref "Case studies" Quality Notes, one row
        ASSERT_EQ(display().TextMatrix(0, 5), "Notes");
        if (c.before_notes) c.before_notes(*this);
        click_cell({1, 5});
        press(Qt::Key_Return);
        auto* text2 = control<QPlainTextEdit>("Text2");
        ASSERT_TRUE(text2->isVisible());
        ASSERT_EQ(QApplication::focusWidget(), text2);
        QTest::keyClicks(text2, "XYZ");
        dialogs = {};

        c.command(*this);
        EXPECT_FALSE(control<QWidget>("Frame2")->isVisible());
        EXPECT_EQ(window->cell_editor().kind(), CellEditorKind::None);
        EXPECT_TRUE(grid()->isEnabled());
        const SectionGrids& grids = window->frame().grids;
        if (grids.section() == 5 && grids.component_id() == 10) {
            for (int row : c.rows_with_note) EXPECT_EQ(display().TextMatrix(row, 5), "XYZ");
        }
        if (!c.saved_by_command) {
            linked_yes(*this);
            click("Command2");
        }
        const std::vector<QStringList> rows = stored("Energy", 10);
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(c.rows_stored));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const bool noted = std::find(c.rows_with_note.begin(), c.rows_with_note.end(),
                                         static_cast<int>(r) + 1) != c.rows_with_note.end();
            EXPECT_EQ(rows[r].last() == "XYZ", noted) << "row " << r + 1;
        }
        EXPECT_EQ(dialogs.asked().size(), static_cast<std::size_t>(c.questions));
        window.reset();
    }
}

}  // namespace
}  // namespace kestran
