/*
 * Tests the equation editor's picker on the fixture's Enteric methane calculation. Its grid holds
 * a header row 0 and token rows 1 to 3, each row holding text, id and type. Opening the picker on
 * a token cell sets the mode from the row's type and highlights a matching list entry.
 * commit_from_list and commit_from_box then write a token into the current row, and moving the
 * current cell hides the picker. Further tests cover row moves and deletes, the spaced display
 * built by Command8_Click, and copy and paste between calculations saved with Command2_Click.
 */
#include <gtest/gtest.h>

#include "calcs_fixture.h"
#include "list_entries.h"

namespace kestran {
namespace {

using Mode = EquationEditor::Mode;

class EquationPicker : public ::testing::Test {
  protected:
    // Selecting the calculation loads its three tokens into eq().MSFlexGrid1 before any test body
    // runs.
    EquationPicker() {
        f.search(QStringLiteral("2nd"));
        f.click_key(QStringLiteral("1-S5"));
        f.click_calculation(QStringLiteral("Enteric methane"));  // cows, *, CH4
    }
    // Returns columns 0, 1 and 2 of row r: the token text, its id and its type number, as in {"*",
    // "1", "2"}.
    QStringList row(int r) {
        const Grid& grid = eq().MSFlexGrid1;
        return {grid.TextMatrix(r, 0), grid.TextMatrix(r, 1), grid.TextMatrix(r, 2)};
    }
    EquationEditor& eq() { return f.form.equation; }
    test::CalcsFixture f;
};

TEST_F(EquationPicker, OpensInTheModeOfTheCellsTokenWithItHighlighted) {
    // Before any cell is chosen the mode is DataItem. Opening on the "*" row, whose type is 2,
    // switches it to Function.
    ASSERT_EQ(eq().mode(), Mode::DataItem);
    eq().set_current_cell(2, 0);
    ASSERT_TRUE(eq().open_picker());
    EXPECT_TRUE(eq().picker_visible());
    EXPECT_EQ(eq().mode(), Mode::Function);
    // The operators in the one alphabetical order of the lists, Unicode's order of the signs.
    EXPECT_EQ(test::entries(eq().List5),
              test::Entries({{"-", 3}, {"(", 5}, {")", 6}, {"*", 1}, {"/", 4}, {"+", 2}}));
    // Both the list highlight and the value box start at the cell's own token.
    EXPECT_EQ(eq().List5.Text(), "*");
    EXPECT_EQ(eq().Text5, "*");
    // Enter right away writes the same token again.
    eq().commit_from_box();
    EXPECT_FALSE(eq().picker_visible());
    EXPECT_EQ(row(2), QStringList({"*", "1", "2"}));
}

TEST_F(EquationPicker, HighlightsTheFirstEntryBeginningWithTheCellTextWhateverTheCase) {
    // Lower-case "milk" matches "Milk produced" as a prefix regardless of case, in the DataItem
    // mode of row 1.
    eq().MSFlexGrid1.setTextMatrix(1, 0, QStringLiteral("milk"));
    eq().set_current_cell(1, 0);
    ASSERT_TRUE(eq().open_picker());
    EXPECT_EQ(eq().mode(), Mode::DataItem);
    EXPECT_EQ(eq().List5.Text(), "Milk produced");
    EXPECT_EQ(row(1), QStringList({"milk", "1", "1"}));  // the highlight commits nothing

    eq().hide_picker();
    eq().MSFlexGrid1.setTextMatrix(1, 0, QStringLiteral("zzz"));
    ASSERT_TRUE(eq().open_picker());
    // No entry begins with "zzz", so highlighted() reports -1.
    EXPECT_EQ(eq().highlighted(), -1);
    eq().commit_from_box();  // nothing highlighted: nothing written
    EXPECT_EQ(row(1), QStringList({"zzz", "1", "1"}));
}

TEST_F(EquationPicker, OpensOnlyOnATokenRowOfTheTextColumn) {
    // Column 1 is not the text column, row 0 is the header, and after clear_tokens no token row
    // remains, so each attempt is refused.
    eq().set_current_cell(2, 1);
    EXPECT_FALSE(eq().open_picker());
    eq().set_current_cell(0, 0);
    EXPECT_FALSE(eq().open_picker());
    eq().clear_tokens();
    EXPECT_FALSE(eq().open_picker());
}

TEST_F(EquationPicker, CommitsFromTheListAndTheValueBox) {
    // add_row appends row 4, and the DatabaseSource list has 11 entries. "Cost" lands as {"Cost",
    // "8", "3"}: its id and the type of a database source.
    eq().add_row();
    eq().choose_mode(Mode::DatabaseSource);
    ASSERT_TRUE(eq().open_picker());
    EXPECT_EQ(eq().List5.ListCount(), 11);
    int cost = -1;
    for (int i = 0; i < eq().List5.ListCount(); ++i)
        if (eq().List5.List(i) == QLatin1String("Cost")) cost = i;
    eq().commit_from_list(cost);
    EXPECT_EQ(row(4), QStringList({"Cost", "8", "3"}));

    // Value mode chosen on row 4 does not carry over to row 3: reopening there takes the mode of
    // CH4's type 3.
    eq().set_current_cell(4, 0);
    eq().choose_mode(Mode::Value);
    eq().set_current_cell(3, 0);
    ASSERT_TRUE(eq().open_picker());
    EXPECT_EQ(eq().mode(), Mode::DatabaseSource);  // the row's own kind
    eq().choose_mode(Mode::Value);
    // The comma text is kept in the grid as typed, with id 0 and type 4, the type of a value.
    eq().Text5 = QStringLiteral("0,5");
    eq().commit_from_box();
    EXPECT_EQ(row(3), QStringList({"0,5", "0", "4"}));
}

TEST_F(EquationPicker, MovingTheCurrentCellHidesThePicker) {
    eq().set_current_cell(1, 0);
    ASSERT_TRUE(eq().open_picker());
    // After the hide, commit_from_list(0) has no open picker to act on, so row 2 keeps "*".
    eq().set_current_cell(2, 0);
    EXPECT_FALSE(eq().picker_visible());
    eq().commit_from_list(0);
    EXPECT_EQ(row(2), QStringList({"*", "1", "2"}));
}

TEST_F(EquationPicker, RowOperationsMoveAndDeleteTheCurrentRow) {
    eq().set_current_cell(1, 0);
    // Row 1 is the first token row, so move_up leaves it in place. move_down swaps rows 1 and 2,
    // and the current row follows to 2.
    eq().move_up();
    EXPECT_EQ(row(1)[0], "Number of dairy cows");
    eq().move_down();
    EXPECT_EQ(eq().MSFlexGrid1.Row(), 2);
    EXPECT_EQ(row(1)[0], "*");
    EXPECT_EQ(row(2)[0], "Number of dairy cows");
    eq().set_current_cell(3, 0);
    // At the last row, move_down changes nothing.
    eq().move_down();
    EXPECT_EQ(row(3)[0], "CH4");
    eq().set_current_cell(2, 0);
    // Deleting row 2 leaves the header plus two token rows, so Rows() is 3.
    eq().delete_row();
    EXPECT_EQ(eq().MSFlexGrid1.Rows(), 3);
    EXPECT_EQ(row(2)[0], "CH4");
    eq().delete_row();
    eq().set_current_cell(0, 0);
    eq().delete_row();  // one token row left: the grid empties whichever row is current
    EXPECT_EQ(eq().MSFlexGrid1.Rows(), 1);
    // With no token row the moves do nothing, and the header text "Equation" survives.
    eq().move_up();
    eq().move_down();
    EXPECT_EQ(eq().MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(eq().MSFlexGrid1.TextMatrix(0, 0), "Equation");
}

TEST_F(EquationPicker, DisplayStartsWithASpaceAndIsEmptyWithoutTokens) {
    f.form.Command8_Click();
    // Each token is preceded by a space, hence the leading one. With no tokens the display is an
    // empty string, not a single space.
    EXPECT_EQ(f.form.Text2, " Number of dairy cows * CH4");
    eq().clear_tokens();
    f.form.Command8_Click();
    EXPECT_EQ(f.form.Text2, "");
}

// Save leaves the empty row out, and an equation of no token is not stored.
TEST_F(EquationPicker, PasteBeforeCopyGivesOneEmptyRowThatSaveLeavesOut) {
    // With nothing copied, paste leaves two blank rows, header included, and sets the current cell
    // to (1, 2). Save then finds no token, and calc 1 keeps ~1~*CH4.
    eq().paste();
    ASSERT_EQ(eq().MSFlexGrid1.Rows(), 2);
    EXPECT_EQ(row(0), QStringList({"", "", ""}));
    EXPECT_EQ(row(1), QStringList({"", "", ""}));
    EXPECT_EQ(eq().MSFlexGrid1.Row(), 1);
    EXPECT_EQ(eq().MSFlexGrid1.Col(), 2);
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_TRUE(
        f.dialogs.asked()[0].prompt.startsWith(QStringLiteral("The equation holds no token.")));
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
}

// The Save stores the pasted equation with the Calc Type chosen for it; in an energy
// calculation, which the farm run does not evaluate, methane would count in the policy run alone.
TEST_F(EquationPicker, CopyInOneCalculationPastesIntoOthers) {
    eq().copy();
    f.click_calculation(QStringLiteral("Manure nitrous oxide"));
    eq().paste();
    // Setting Combo2 to CH4 before Command2_Click lets calc 2 store the same equation and tokens
    // as calc 1.
    f.form.Combo2.setListIndex(1);
    ASSERT_EQ(f.form.Combo2.Text(), "CH4");
    f.form.Command2_Click();
    EXPECT_EQ(f.equation_of(2), "~1~*CH4");
    EXPECT_EQ(f.tokens_of(2), f.tokens_of(1));
    // Calc 3 is Milk cooling energy. Its save is refused with a message, and it keeps ~2~*0.05.
    f.click_calculation(QStringLiteral("Milk cooling energy"));
    eq().paste();
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_TRUE(f.dialogs.asked()[0].prompt.contains(
        QStringLiteral("the farm calculation counts it as 0 (it evaluates no energy calculation)")));
    EXPECT_EQ(f.equation_of(3), "~2~*0.05");
}

}  // namespace
}  // namespace kestran
