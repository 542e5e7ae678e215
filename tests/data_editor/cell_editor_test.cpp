#include "cell_editor.h"

#include <functional>

#include "case_blind_names.h"
#include "copy_paste.h"
#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "list_entries.h"
#include "section_loader.h"

namespace kestran {
namespace {

using test::row_cells;
using test::texts;

class CellEditing : public test::EditorTest {
  protected:
    CellEditor editor{state, grids, modifiers};

    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    }
    void go_to(int row, int col) {
        grids.display.setRow(row);
        grids.display.setCol(col);
        editor.grid_click();
    }
};

TEST_F(CellEditing, AKeyOnANumberCellOpensTheTextBoxAndTheCellFollowsTheTyping) {
    go_to(1, 0);
    grids.display.setText("12");
    editor.set_pending_key("k");
    EXPECT_EQ(editor.open(), CellEditorKind::Text);
    EXPECT_EQ(editor.box_text(), "12k");
    EXPECT_EQ(grids.display.TextMatrix(1, 0), "12k");
    editor.set_box_text("12kg");
    EXPECT_EQ(grids.display.TextMatrix(1, 0), "12kg");
    editor.commit_enter();
    EXPECT_FALSE(editor.box_visible());
    EXPECT_EQ(grids.display.TextMatrix(1, 0), "12kg");
    EXPECT_EQ(grids.ids.TextMatrix(1, 0), "");
}

TEST_F(CellEditing, FixedListsAreInTextOrderAndWrite0AsTheirID) {
    grids.grid_set(4, 10);
    editor.add_row();
    go_to(1, 1);
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    EXPECT_EQ(texts(editor.list()),
              (std::vector<std::string>{"0", "1", "10", "2", "3", "4", "5", "6", "7", "8", "9"}));
    editor.list().setListIndex(2);
    editor.commit_list_choice();
    EXPECT_EQ(grids.display.TextMatrix(1, 1), "10");
    EXPECT_EQ(grids.ids.TextMatrix(1, 1), "0");

    grids.grid_set(3, 10);
    editor.add_row();
    go_to(1, 1);
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    EXPECT_EQ(texts(editor.list()),
              (std::vector<std::string>{"Annual cost", "Annual revenue", "Capital cost",
                                        "Once only revenue"}));
}

TEST_F(CellEditing, TypeAheadInAListAndEnterWritesTextAndID) {
    go_to(1, 5);  // "Unit", holding "hectare"
    editor.set_pending_key("x");
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    EXPECT_EQ(editor.box_text(), "hectare");
    EXPECT_EQ(grids.display.TextMatrix(1, 5), "hectare");
    EXPECT_EQ(editor.list().Text(), "hectare");
    editor.set_box_text("");
    editor.type_ahead("K");
    EXPECT_EQ(editor.list().Text(), "kg");
    editor.set_box_text("K");
    editor.commit_enter();
    EXPECT_EQ(grids.display.TextMatrix(1, 5), "kg");
    EXPECT_EQ(grids.ids.TextMatrix(1, 5), "1");
}

// A list's type-ahead finds the first entry that begins with the typed text in any letters'
// case, under every locale.
TEST_F(CellEditing, TypeAheadIgnoresTheCaseOfEveryLetter) {
    db.exec("INSERT INTO [Units] VALUES (21, 'Ähnlich grass', 'a'), (22, 'Écart pasture', 'e'), "
            "(23, 'Ørsted barley', 'o')");
    go_to(1, 5);  // "Unit"
    editor.set_pending_key("x");
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    const struct {
        const char* box;
        const char* key;
        const char* selected;  // none: nothing is selected
    } cases[] = {{"äH", "n", "Ähnlich grass"}, {"ÉCA", "r", "Écart pasture"},
                 {"ø", "R", "Ørsted barley"},  {"k", "G", "kg"},
                 {"ah", "n", nullptr},          {"o", "r", nullptr}};
    for (const char* locale : test::kCaseLocales) {
        const test::UserCLocale user(locale);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << locale << " " << c.box << c.key);
            editor.set_box_text(QString::fromUtf8(c.box));
            editor.type_ahead(QString::fromUtf8(c.key));
            if (c.selected)
                EXPECT_EQ(editor.list().Text(), QString::fromUtf8(c.selected));
            else
                EXPECT_EQ(editor.list().ListIndex(), -1);
        }
    }
}

TEST_F(CellEditing, EnterWithNothingSelectedLeavesBothCells) {
    go_to(1, 10);  // Tillage, holding Plough (3)
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    editor.type_ahead("q");
    EXPECT_EQ(editor.list().ListIndex(), -1);
    editor.commit_enter();
    EXPECT_FALSE(editor.box_visible());
    EXPECT_EQ(grids.display.TextMatrix(1, 10), "Plough");
    EXPECT_EQ(grids.ids.TextMatrix(1, 10), "3");
}

TEST_F(CellEditing, AModifierColumnListsItsClassesAndMovesTheModifierBox) {
    modifiers.setListIndex(0);
    go_to(2, 11);  // Fertiliser
    EXPECT_EQ(modifiers.Text(), "Fertiliser");
    EXPECT_TRUE(editor.delete_modifier_enabled());
    ASSERT_EQ(editor.open(), CellEditorKind::List);
    EXPECT_EQ(texts(editor.list()), (std::vector<std::string>{"Low N"}));
    editor.list().setListIndex(0);
    editor.commit_list_choice();
    EXPECT_EQ(grids.ids.TextMatrix(2, 11), "17");
    go_to(1, 8);  // Quality
    EXPECT_EQ(modifiers.Text(), "Fertiliser");
    EXPECT_FALSE(editor.delete_modifier_enabled());
    EXPECT_EQ(editor.open(), CellEditorKind::Text);
}

TEST_F(CellEditing, NotesAndPickers) {
    go_to(3, 9);
    editor.set_pending_key("!");
    ASSERT_EQ(editor.open(), CellEditorKind::Notes);
    EXPECT_EQ(editor.notes_text(), "third!");
    EXPECT_FALSE(editor.grid_enabled());
    editor.notes_cancel();
    EXPECT_EQ(grids.display.TextMatrix(3, 9), "third");
    editor.open();
    editor.set_notes_text("line 1\nline 2");
    editor.notes_ok();
    EXPECT_EQ(grids.display.TextMatrix(3, 9), "line 1\nline 2");
    EXPECT_TRUE(editor.grid_enabled());

    go_to(3, 6);
    ASSERT_EQ(editor.open(), CellEditorKind::RefPicker);
    EXPECT_EQ(state.id_list_buffer, "1, 2");
    editor.apply_picker_result("3, 7", false);
    EXPECT_EQ(grids.display.TextMatrix(3, 6), "3, 7");
    EXPECT_EQ(grids.display.TextMatrix(1, 6), "1");
    editor.apply_picker_result("2", true);
    for (int r = 1; r <= 3; ++r) EXPECT_EQ(grids.display.TextMatrix(r, 6), "2");
    EXPECT_EQ(grids.display.Row(), 3);
    go_to(2, 7);
    ASSERT_EQ(editor.open(), CellEditorKind::CaseStudyPicker);
    editor.apply_picker_result("1, 2", false);
    EXPECT_EQ(grids.display.TextMatrix(2, 7), "1, 2");
    EXPECT_EQ(grids.ids.TextMatrix(2, 7), "");
}

TEST_F(CellEditing, StructureOperationsActOnBothGrids) {
    go_to(1, 11);  // Fertiliser
    editor.delete_modifier();
    EXPECT_EQ(grids.display.Cols(), 13);
    EXPECT_EQ(grids.ids.Cols(), 13);
    EXPECT_EQ(grids.display.TextMatrix(0, 11), "Housing");
    EXPECT_EQ(grids.ids.TextMatrix(0, 11), "12");
    EXPECT_EQ(grids.ids.TextMatrix(2, 11), "40");
    EXPECT_EQ(modifiers.Text(), "Housing");  // the column now current

    modifiers.setListIndex(1);  // Fertiliser again
    EXPECT_TRUE(editor.add_modifier());
    EXPECT_FALSE(editor.add_modifier());
    EXPECT_EQ(row_cells(grids.display, 0).last(), "Fertiliser");
    EXPECT_EQ(row_cells(grids.ids, 0).last(), "2");
    EXPECT_EQ(grids.display.Cols(), 14);
    go_to(1, 3);
    editor.delete_modifier();
    EXPECT_EQ(grids.display.TextMatrix(0, 3), "tCO2e");

    go_to(2, 0);
    editor.delete_row();
    EXPECT_EQ(grids.data_rows(), 2);
    EXPECT_EQ(grids.display.TextMatrix(2, 9), "third");
    EXPECT_EQ(grids.ids.Rows(), 3);
    editor.delete_grid();
    EXPECT_EQ(grids.data_rows(), 0);
    EXPECT_EQ(grids.ids.TextMatrix(0, 10), "1");
    editor.open();
    EXPECT_EQ(editor.kind(), CellEditorKind::None);
    editor.add_row();
    EXPECT_EQ(grids.display.Row(), 1);
    EXPECT_EQ(row_cells(grids.ids, 1), QStringList(grids.ids.Cols(), QString()));
}

// Whatever reloads or reshapes the grid pair while an editor is open closes it, even when the
// pair comes back to the very cell: nothing chosen, typed or confirmed afterwards lands in the
// new grid or in a header. Typing in a text box went into its cell as it was typed and stays
// there where the cells stay.
TEST_F(CellEditing, AnEditorClosesWhenTheGridIsReloadedOrReshaped) {
    GridClipboard clipboard;
    const struct {
        const char* label;
        std::function<void()> change;
        bool keeps_cells;
    } ways[] = {
        {"the section loaded again, back on the cell",
         [&] {
             const int row = grids.display.Row();
             const int col = grids.display.Col();
             load_section(state, grids, 1, 10, modifiers, dialogs);
             grids.display.setRow(row);
             grids.display.setCol(col);
         },
         false},
        {"another tab, without rows",
         [&] { load_section(state, grids, 2, 10, modifiers, dialogs); }, false},
        {"another component",
         [&] {
             dialogs.answer_msgbox(msgbox::OK);  // a class of Gamma herd has no column
             load_section(state, grids, 1, 12, modifiers, dialogs);
         },
         false},
        {"Add rows", [&] { editor.add_row(); }, true},
        {"Delete row", [&] { editor.delete_row(); }, false},
        {"Delete grid", [&] { editor.delete_grid(); }, false},
        {"Add modifier >>",
         [&] {
             modifiers.setListIndex(0);
             ASSERT_EQ(modifiers.Text(), "Breed");
             ASSERT_TRUE(editor.add_modifier());
         },
         true},
        {"Paste",
         [&] {
             clipboard.copy(grids, GridClipboard::Row);
             clipboard.paste(grids, modifiers);
         },
         true},
    };
    const struct {
        const char* label;
        int row;
        int col;
        CellEditorKind kind;
    } openings[] = {
        {"the list of a Unit cell", 1, 5, CellEditorKind::List},
        {"the text box of a tCO2 cell", 1, 0, CellEditorKind::Text},
        {"the notes box", 3, 9, CellEditorKind::Notes},
    };
    for (const auto& opening : openings) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(opening.label) + ", " + way.label);
            ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
            // So that "Add modifier >>" has a column to add.
            grids.remove_column(grids.column_of("Breed"));
            go_to(opening.row, opening.col);
            editor.set_pending_key("t");
            ASSERT_EQ(editor.open(), opening.kind);
            if (opening.kind == CellEditorKind::Text) editor.set_box_text("7");
            way.change();
            EXPECT_EQ(editor.kind(), CellEditorKind::None);
            EXPECT_FALSE(editor.box_visible());
            EXPECT_TRUE(editor.grid_enabled());
            if (opening.kind == CellEditorKind::Text && way.keeps_cells) {
                EXPECT_EQ(grids.display.TextMatrix(1, 0), "7");
            }

            const QStringList display_before = test::grid_cells(grids.display);
            const QStringList ids_before = test::grid_cells(grids.ids);
            editor.set_box_text("MJ");
            editor.type_ahead("k");
            editor.list().setListIndex(0);
            editor.commit_list_choice();
            editor.commit_enter();
            editor.set_notes_text("a note");
            editor.notes_ok();
            EXPECT_EQ(test::grid_cells(grids.display), display_before);
            EXPECT_EQ(test::grid_cells(grids.ids), ids_before);
        }
    }
}

// Before a command on the pair, whatever the open editor holds goes where the user put it: the
// notes box's text into its cell as "OK" puts it, a text box's typing stays in its cell as it
// was typed, and a list's search text chooses nothing. Notes opened and left as they were leave
// the pair unedited, so no question about its changes follows.
TEST_F(CellEditing, ACommandTakesWhatTheOpenEditorHoldsIntoItsCell) {
    const struct {
        const char* label;
        int row;
        int col;
        std::function<void()> type;
        QString cell;
        QString id;
        bool edited;
    } cases[] = {
        {"notes typed", 3, 9, [&] { editor.set_notes_text("third XYZ"); }, "third XYZ", "", true},
        {"notes left as they were", 3, 9, [] {}, "third", "", false},
        {"a text box, tCO2", 1, 0, [&] { editor.set_box_text("7"); }, "7", "", true},
        {"a list's search text, Unit", 1, 5,
         [&] {
             editor.set_box_text("k");
             editor.type_ahead("g");
         },
         "hectare", "2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
        grids.mark_unedited();
        go_to(c.row, c.col);
        ASSERT_NE(editor.open(), CellEditorKind::None);
        c.type();
        EXPECT_TRUE(editor.close_for_command());
        EXPECT_EQ(editor.kind(), CellEditorKind::None);
        EXPECT_TRUE(editor.grid_enabled());
        EXPECT_EQ(grids.display.TextMatrix(c.row, c.col), c.cell);
        EXPECT_EQ(grids.ids.TextMatrix(c.row, c.col), c.id);
        EXPECT_EQ(grids.edited(), c.edited);
        EXPECT_FALSE(editor.close_for_command());
    }
}

}  // namespace
}  // namespace kestran
