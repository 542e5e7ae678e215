#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "case_blind_windows.h"
#include "core_test_db.h"
#include "database.h"
#include "database_rows.h"
#include "enter_in_boxes.h"
#include "reference_editor_dialog.h"
#include "reference_picker_dialog.h"
#include "save_question.h"
#include "user_double_click.h"

namespace kestran {
namespace {

QPushButton* button(QWidget& form, const QString& text) {
    for (QPushButton* b : form.findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

struct PickerDialogOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    ReferencePickerDialog picker{state, dialogs, QStringLiteral("5, 3")};
};

TEST_F(PickerDialogOnFixture, EnterInTheSearchBoxSearchesAndLeavesThePickerOpen) {
    picker.show();
    auto* text = picker.findChild<QLineEdit*>(QStringLiteral("Text1"));
    text->setText(QStringLiteral("SMI"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(text, &enter);
    EXPECT_TRUE(picker.isVisible());
    EXPECT_EQ(picker.logic().MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(picker.logic().MSFlexGrid1.TextMatrix(1, 0), QStringLiteral("3"));
    EXPECT_TRUE(dialogs.asked().empty());
}

// Enter in the picker's grid and selection list runs none of its buttons: no reference is
// moved across, and the picker stays open with what it had chosen. Enter on a button with the
// focus presses that button.
TEST_F(PickerDialogOnFixture, EnterInTheGridOrTheListRunsNothingAndPressesAFocusedButton) {
    picker.show();
    test::expect_enter_does_nothing(picker, {"MSFlexGrid1", "List1"});
    EXPECT_EQ(test::rows_of(*picker.findChild<QListWidget*>(QStringLiteral("List1"))),
              (QStringList{"Jones", "Smith 2001"}));
    EXPECT_FALSE(picker.result());
    test::expect_focused_buttons_take_enter(picker);
}

// The reference editor gives Enter no work: in the new entry's boxes it adds nothing, in the
// grid it opens no edit, and in the edit frame's boxes it saves nothing; what was typed stays.
// Enter on a button with the focus presses that button.
TEST(ReferenceEditorDialogOnFixture, EnterInAnyBoxRunsNothingAndPressesAFocusedButton) {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    ReferenceEditorDialog editor(state, dialogs);
    editor.show();
    const auto references = [&] {
        return editor.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"))->rowCount();
    };
    const int listed = references();
    test::expect_enter_does_nothing(editor, {"Text1", "Text2", "Text5", "MSFlexGrid1"});
    EXPECT_EQ(references(), listed);
    EXPECT_FALSE(editor.findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    button(editor, QStringLiteral("Edit"))->click();
    ASSERT_TRUE(editor.findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    const QString short_ref = editor.findChild<QLineEdit*>(QStringLiteral("Text3"))->text();
    test::expect_enter_does_nothing(editor, {"Text3", "Text4", "Text6"});
    EXPECT_TRUE(editor.findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible());
    Database core = Database::open_for_reading(state.core_db_path);
    Recordset rs = core.OpenRecordset(
        Select(QStringLiteral("References"))
            .where(Condition::eq(QStringLiteral("Ref Short"), short_ref + QStringLiteral("12"))));
    EXPECT_TRUE(rs.Eof());
    EXPECT_TRUE(dialogs.asked().empty());
    test::expect_focused_buttons_take_enter(editor);
}

// The edit frame holding an edited short reference: "Edit" of another reference (its button or a
// double-click on its row) and every way of closing ask first under "Save changes". Cancel keeps
// the edit in the frame and the command undone; No does the command without storing the edit;
// Yes stores it and then does the command (the other reference found again in the list the save
// filled anew). The core holds the edit after Yes only. A command that leaves the frame's
// reference (Sort) asks nothing and the frame keeps what was typed.
TEST(ReferenceEditorDialogOnFixture, TakingAnotherReferenceOrClosingAsksFirstAboutAnEdit) {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    const auto grid_of = [](QWidget& w) {
        return w.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    };
    const auto click_cell = [](QTableWidget& grid, int row, int col) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(row, col)).center());
    };
    const auto short_box = [](QWidget& w) {
        return w.findChild<QLineEdit*>(QStringLiteral("Text3"));
    };
    const auto frame_shows = [short_box](const char* text) {
        return [short_box, text](ReferenceEditorDialog& w) {
            return w.findChild<QWidget*>(QStringLiteral("Frame1"))->isVisible() &&
                   short_box(w)->text() == QLatin1String(text);
        };
    };
    const auto closed = [](ReferenceEditorDialog& w) { return !w.isVisible(); };
    const struct {
        const char* way;
        std::function<void(ReferenceEditorDialog&)> give;
        std::function<bool(ReferenceEditorDialog&)> done;
    } commands[] = {
        {"Edit of Jones",
         [&](ReferenceEditorDialog& w) {
             click_cell(*grid_of(w), 1, 1);
             button(w, QStringLiteral("Edit"))->click();
         },
         frame_shows("Jones")},
        {"a double-click on Jones",
         [&](ReferenceEditorDialog& w) {
             QTableWidget& grid = *grid_of(w);
             test::user_double_click_at(grid, grid.visualItemRect(grid.item(1, 1)).center());
         },
         frame_shows("Jones")},
        {"Close", [](ReferenceEditorDialog& w) { button(w, QStringLiteral("Close"))->click(); },
         closed},
        {"Escape", [](ReferenceEditorDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }, closed},
    };
    const auto fixture = test::database_rows(state.core_db_path);
    for (const auto& command : commands)
        for (const int answer : {msgbox::Cancel, msgbox::No, msgbox::Yes}) {
            SCOPED_TRACE(testing::Message() << command.way << ", answer " << answer);
            db.exec("UPDATE [References] SET [Ref Short] = 'Smith 2001' WHERE [Ref ID] = 3");
            ScriptedDialogService dialogs;
            ReferenceEditorDialog editor(state, dialogs);
            editor.show();
            click_cell(*grid_of(editor), 0, 1);
            button(editor, QStringLiteral("Edit"))->click();
            test::type_into(*short_box(editor), QStringLiteral("Smith 2002"), false);
            auto expected = fixture;
            if (answer == msgbox::Yes) {
                std::string& row = expected.at("References").at(0);
                row.replace(row.find("Smith 2001|"), 11, "Smith 2002|");
            }
            dialogs.answer_msgbox(answer);
            command.give(editor);
            ASSERT_EQ(dialogs.asked().size(), 1u);
            test::expect_save_question(
                dialogs.asked().front(),
                "Do you want to save changes to the reference \"Smith 2001\"?");
            EXPECT_EQ(command.done(editor), answer != msgbox::Cancel);
            EXPECT_EQ(test::database_rows(state.core_db_path), expected);
            if (answer != msgbox::Cancel) continue;
            EXPECT_TRUE(frame_shows("Smith 2002")(editor));
            // Sort leaves the frame's reference: nothing asked, the edit still shown.
            button(editor, QStringLiteral("Sort"))->click();
            EXPECT_EQ(dialogs.asked().size(), 1u);
            EXPECT_TRUE(frame_shows("Smith 2002")(editor));
        }
}

TEST_F(PickerDialogOnFixture, DoneClosesOnlyOnAnAnswerOtherThanCancel) {
    picker.show();
    dialogs.answer_msgbox(msgbox::Cancel);
    dialogs.answer_msgbox(msgbox::Yes);
    button(picker, QStringLiteral("Done"))->click();
    EXPECT_TRUE(picker.isVisible());
    EXPECT_FALSE(picker.result());
    button(picker, QStringLiteral("Done"))->click();
    EXPECT_FALSE(picker.isVisible());
    ASSERT_TRUE(picker.result());
    EXPECT_EQ(picker.result()->ids, QStringLiteral("5, 3"));
    EXPECT_TRUE(picker.result()->all_rows);
}

// The list opens on its last row, as the grid leaves it, yet shows its columns from the left:
// the ID and short reference stay in view however wide the URLs.
TEST(ReferenceEditorDialogOnFixture, TheListShowsItsFirstColumnsOnTheLastRow) {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    ReferenceEditorDialog editor(state, dialogs);
    editor.resize(360, 300);
    editor.show();
    QApplication::processEvents();
    auto* view = editor.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    ASSERT_NE(view, nullptr);
    ASSERT_GT(view->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(view->currentRow(), view->rowCount() - 1);
}

// The list's "ID" column and its header row are fixed: a click on a cell of either leaves the
// current cell where the last click on a data cell, or the fill, put it, so "Sort" then orders by
// that cell's column, never by ID; a block dragged over the ID column, or every cell selected,
// leaves it out. The fixture's two references beside three more: by ID the
// order would be 2, 3, 5, 9, 10.
TEST(ReferenceEditorDialogOnFixture, AClickOnTheIdColumnLeavesSortOnTheLastCurrentColumn) {
    const auto click_cell = [](QTableWidget& grid, int row, int col) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(row, col)).center());
    };
    const auto click_id_header = [](QTableWidget& grid) {
        QHeaderView& header = *grid.horizontalHeader();
        QTest::mouseClick(header.viewport(), Qt::LeftButton, {},
                          QPoint(header.sectionViewportPosition(0) + header.sectionSize(0) / 2,
                                 header.height() / 2));
    };
    const struct {
        const char* name;
        std::function<void(QTableWidget&)> clicks;
        int current_col;
        QStringList ids;
    } cases[] = {
        // Right after the fill the URL column is current: empty URLs first.
        {"an ID cell clicked after the fill",
         [&](QTableWidget& grid) { click_cell(grid, 0, 0); }, 3,
         {"3", "5", "2", "10", "9"}},
        {"a short reference clicked, then an ID cell",
         [&](QTableWidget& grid) {
             click_cell(grid, 4, 1);
             click_cell(grid, 1, 0);
         },
         1, {"10", "9", "2", "5", "3"}},
        {"a long reference clicked, then the ID header",
         [&](QTableWidget& grid) {
             click_cell(grid, 0, 2);
             click_id_header(grid);
         },
         2, {"2", "9", "10", "5", "3"}},
        // The block begins at the short reference: short, then long references order the rows.
        // The last data cell the pointer passed over is current.
        {"a block dragged from a long reference over the ID column",
         [&](QTableWidget& grid) {
             const auto centre = [&](int col) {
                 return grid.visualItemRect(grid.item(0, col)).center();
             };
             QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, centre(2));
             QTest::mouseMove(grid.viewport(), centre(1));
             QTest::mouseMove(grid.viewport(), centre(0));
             QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, centre(0));
         },
         1, {"9", "10", "2", "5", "3"}},
        // Every row and every column but the fixed one: short, long, then URL.
        {"every cell selected with Ctrl+A",
         [&](QTableWidget& grid) {
             grid.setFocus();
             QTest::keyClick(&grid, Qt::Key_A, Qt::ControlModifier);
         },
         3, {"9", "10", "2", "5", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
        db.exec(QStringLiteral("INSERT INTO [References] VALUES (10, 'apple', 'b', 'u2'), "
                               "(2, 'Banana', 'a', 'u1'), (9, 'apple', 'a', 'u3')"));
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        ReferenceEditorDialog editor(state, dialogs);
        editor.resize(720, 440);
        editor.show();
        QApplication::processEvents();
        auto* grid = editor.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
        c.clicks(*grid);
        EXPECT_EQ(grid->currentColumn(), c.current_col);
        EXPECT_EQ(editor.logic().MSFlexGrid1.Col(), c.current_col);
        button(editor, QStringLiteral("Sort"))->click();
        QStringList ids;
        for (int row = 0; row < grid->rowCount(); ++row) ids << grid->item(row, 0)->text();
        EXPECT_EQ(ids, c.ids);
        QStringList logic_ids;
        const Grid& list = editor.logic().MSFlexGrid1;
        for (int row = 1; row < list.Rows(); ++row) logic_ids << list.TextMatrix(row, 0);
        EXPECT_EQ(logic_ids, c.ids);
        EXPECT_TRUE(dialogs.asked().empty());
    }
}

// The picker's commands that make a row or an entry current, then ">>" or "<<" as the user clicks
// them: each acts on that row or entry. The fixture holds two references, "Smith 2001" (3) and
// "Jones" (5), found in that order.
TEST(PickerDialogCurrentRow, TheButtonAfterACommandActsOnTheRowItMadeCurrent) {
    const auto click_cell = [](QTableWidget& grid, int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                          grid.visualItemRect(grid.item(row, 1)).center());
    };
    const auto click_entry = [](QListWidget& list, int row) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.item(row)).center());
    };
    const struct {
        const char* command;
        const char* preselected;
        std::function<void(ReferencePickerDialog&)> steps;
        QStringList chosen;  // the selection's entries afterwards
    } cases[] = {
        {"opening on an empty cell lists every reference, the last current; >>", "",
         [](ReferencePickerDialog& p) { button(p, QStringLiteral(">>"))->click(); },
         {"Jones"}},
        {"a search: the last row found is current; >>", "",
         [](ReferencePickerDialog& p) {
             p.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QStringLiteral("o"));
             QTest::keyClick(p.findChild<QLineEdit*>(QStringLiteral("Text1")), Qt::Key_Return);
             button(p, QStringLiteral(">>"))->click();
         },
         {"Jones"}},
        {"a click on the first row; >>", "",
         [&](ReferencePickerDialog& p) {
             click_cell(*p.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1")), 0);
             button(p, QStringLiteral(">>"))->click();
         },
         {"Smith 2001"}},
        {"<< on the last entry: the entry before it is current; << again", "5, 3",
         [&](ReferencePickerDialog& p) {
             click_entry(*p.findChild<QListWidget*>(QStringLiteral("List1")), 1);
             button(p, QStringLiteral("<<"))->click();
             button(p, QStringLiteral("<<"))->click();
         },
         {}},
        {"<< on the first entry: the new first is current; << again", "5, 3",
         [&](ReferencePickerDialog& p) {
             click_entry(*p.findChild<QListWidget*>(QStringLiteral("List1")), 0);
             button(p, QStringLiteral("<<"))->click();
             EXPECT_EQ(p.findChild<QListWidget*>(QStringLiteral("List1"))->currentRow(), 0);
         },
         {"Smith 2001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
        ProgramState state = test::state_on(db);
        ScriptedDialogService dialogs;
        ReferencePickerDialog picker{state, dialogs, QString::fromLatin1(c.preselected)};
        picker.show();
        c.steps(picker);
        const auto* list = picker.findChild<QListWidget*>(QStringLiteral("List1"));
        QStringList chosen;
        for (int i = 0; i < list->count(); ++i) chosen << list->item(i)->text();
        EXPECT_EQ(chosen, c.chosen);
        EXPECT_TRUE(dialogs.asked().empty());
    }
}

}  // namespace
}  // namespace kestran
