/*
 * Tests composing and saving equation grids. compose_equation turns a grid into the stored
 * equation string and its token list; row 0 is a header and each later row holds text, id and
 * type. It reads value rows with the machine's decimal mark, applying the number rules of
 * value_fault, stored_value_text and shown_value_text. The fixture tests drive Command2_Click on
 * CalcsFixture calculations and read the results back through equation_of and tokens_of. They
 * include a database trigger that fails a write midway and stored tokens numbered out of step.
 */
#include <gtest/gtest.h>

#include "calcs_fixture.h"
#include "calculation_tokens.h"
#include "equation_tokens.h"

namespace kestran {
namespace {

// One grid row as written: token text, id and type number. All three are text, so tests can feed
// malformed ids and types.
struct Row {
    const char* text;
    const char* dp_id;
    const char* type;
};

// Row 0 is left empty as the header, and rows[r] lands in grid row r + 1, so a bad third entry is
// reported as row 3.
Grid grid_of(const std::vector<Row>& rows) {
    Grid grid(1 + static_cast<int>(rows.size()), 3);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        grid.setTextMatrix(r + 1, 0, QString::fromUtf8(rows[r].text));
        grid.setTextMatrix(r + 1, 1, QString::fromUtf8(rows[r].dp_id));
        grid.setTextMatrix(r + 1, 2, QString::fromUtf8(rows[r].type));
    }
    return grid;
}

// Codes 4 and 9 of type 3 differ between editor and listing, while codes 8, 10 and 11 agree. Type
// 1, and code 7 of type 2, give empty text.
TEST(EquationTokens, EditorAndListingTextsDifferOnlyWhereTheFactorFieldIsNamed) {
    EXPECT_EQ(fixed_token_editor_text(3, 4), "Cseq");
    EXPECT_EQ(fixed_token_listing_text(3, 4), "Annual t CO2 eq");
    EXPECT_EQ(fixed_token_editor_text(3, 9), "tCe");
    EXPECT_EQ(fixed_token_listing_text(3, 9), "CO2e");
    for (int code : {8, 10, 11})
        EXPECT_EQ(fixed_token_listing_text(3, code), fixed_token_editor_text(3, code));
    EXPECT_EQ(fixed_token_listing_text(2, 5), "(");
    EXPECT_EQ(fixed_token_editor_text(2, 7), "");
    EXPECT_EQ(fixed_token_editor_text(1, 1), "");
    // The table holds 17 fixed tokens.
    EXPECT_EQ(fixed_equation_tokens().size(), 17u);
}

TEST(ComposeEquation, DataItemsByIdEveryOtherTokenAsItsText) {
    struct Case {
        std::vector<Row> rows;
        QChar separator;
        const char* equation;
    };
    // A type 1 row becomes ~id~ and any other row becomes its text. With ',' as separator, the
    // value "0,5" is stored as "0.5".
    const std::vector<Case> cases{
        {{{"Cows", "12", "1"}, {"*", "1", "2"}, {"CO2", "1", "3"}}, '.', "~12~*CO2"},
        {{{"(", "5", "2"},
          {"A", "3", "1"},
          {"+", "2", "2"},
          {"B", "4", "1"},
          {")", "6", "2"},
          {"/", "4", "2"},
          {"2", "0", "4"}},
         '.',
         "(~3~+~4~)/2"},
        {{{"Diesel", "7", "1"}, {"*", "1", "2"}, {"tCe", "9", "3"}}, '.', "~7~*tCe"},
        {{{"0.5", "0", "4"}}, '.', "0.5"},
        {{{"0,5", "0", "4"}}, ',', "0.5"},
        {{{"max(", "0", "4"}, {"x", "1", "1"}}, ',', "max(~1~"},
        // Nothing else is checked: any source in any Type, an unclosed bracket.
        {{{"(", "5", "2"},
          {"Cost", "8", "3"},
          {"*", "1", "2"},
          {"Score", "7", "3"},
          {"+", "2", "2"},
          {"MJ", "6", "3"}},
         '.',
         "(Cost*Score+MJ"},
        {{}, '.', ""},
    };
    // Every case composes with no incomplete row (0) and one token per row.
    for (const Case& c : cases) {
        const ComposedEquation composed = compose_equation(grid_of(c.rows), c.separator);
        EXPECT_EQ(composed.incomplete_row, 0);
        EXPECT_EQ(composed.equation, QString::fromUtf8(c.equation));
        EXPECT_EQ(composed.tokens.size(), c.rows.size());
    }
}

// A value that is a number is read as every number typed in is read: with the machine's mark,
// the other mark parting groups of three; it is stored with "." and no group separator.
TEST(ComposeEquation, ANumberTypedAsAValueIsReadByTheMachinesMarkAndStoredWithAPoint) {
    struct Case {
        const char* typed;
        QChar mark;
        const char* stored;
    };
    // On a ',' machine, "1.234.567,5" drops the group points and swaps the mark, giving 1234567.5.
    const Case cases[] = {
        {"0,5", ',', "0.5"},
        {"-12,25", ',', "-12.25"},
        {"1.000", ',', "1000"},  // 1000, not 1: "." parts groups on a "," machine
        {"1.234.567,5", ',', "1234567.5"},
        {"1,000", '.', "1000"},
        {"0.5", '.', "0.5"},
        {" 2 ", '.', "2"},
        {"max(1,2", ',', "max(1,2"},  // a part of an equation is kept as typed
        {" mod 7", ',', " mod 7"},
        {",2.5", '.', ",2.5"},  // a comma first separates values: the evaluator's to judge
        {",5", ',', ".5"},      // where it is the mark, it is the number's own
        {"*1.5", '.', "*1.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        // Each case is accepted, and the same stored text appears in the token's data_process and
        // in the equation.
        EXPECT_EQ(value_fault(typed, c.mark), std::nullopt);
        EXPECT_EQ(stored_value_text(typed, c.mark), QString::fromUtf8(c.stored));
        const ComposedEquation composed = compose_equation(grid_of({{c.typed, "0", "4"}}), c.mark);
        ASSERT_EQ(composed.tokens.size(), 1u);
        EXPECT_EQ(composed.tokens[0].data_process, QString::fromUtf8(c.stored));
        EXPECT_EQ(composed.equation, QString::fromUtf8(c.stored));
    }
}

// A stored number is shown with the machine's mark, so that Save reads it back as itself.
TEST(ComposeEquation, AStoredNumberIsShownWithTheMachinesMarkAndSavedAsItself) {
    // Each stored text must survive being shown and then stored again on a ',' machine. For
    // "1.000", a shown text left unchanged would read back as 1000, per the cases above.
    for (const char* stored : {"0.117", "1000", "-2.5", "1.000"}) {
        const QString shown = shown_value_text(QString::fromUtf8(stored), QLatin1Char(','));
        EXPECT_EQ(stored_value_text(shown, QLatin1Char(',')), stored) << shown.toStdString();
    }
    EXPECT_EQ(shown_value_text(QStringLiteral("0.117"), QLatin1Char(',')), "0,117");
    EXPECT_EQ(shown_value_text(QStringLiteral("0.117"), QLatin1Char('.')), "0.117");
    // Text that is no plain number keeps its "." when shown.
    EXPECT_EQ(shown_value_text(QStringLiteral("*1.5"), QLatin1Char(',')), "*1.5");
}

// An empty value would leave the equation empty or short of a value; a number the rule does not
// read would be read as another. Both stop the composition, named with their row.
TEST(ComposeEquation, AnEmptyValueOrANumberTheRuleDoesNotReadIsRefusedWithItsRow) {
    struct Case {
        const char* typed;
        QChar mark;
        const char* words;
    };
    // A single mark of the other kind is allowed only as a separator between groups of three whole
    // digits, so "0.5" on a ',' machine is refused.
    const Case cases[] = {
        {"", '.', "holds an empty value: type the value and press Enter, or delete the row"},
        {"   ", ',', "holds an empty value: type the value and press Enter, or delete the row"},
        {"0.5", ',',
         "holds \"0.5\", which is no number: this computer's decimal mark is \",\", and \".\" "
         "may only part the whole digits into groups of three"},
        {"0,5", '.',
         "holds \"0,5\", which is no number: this computer's decimal mark is \".\", and \",\" "
         "may only part the whole digits into groups of three"},
        {"1.2.3", '.', "holds \"1.2.3\", which is no number"},
        // In a longer value "." would be the equation's decimal mark, not the machine's: "*1.5"
        // would read 1.5 where a row "1.5" is no number, "*1.000" 1 where a row "1.000" is 1000.
        {"*1.5", ',',
         "holds \"*1.5\", whose \".\" the equation would read as the decimal mark, while on "
         "this computer \",\" is the decimal mark and \".\" parts groups of three: type each "
         "number as a value row of its own"},
        {"*1.000", ',',
         "holds \"*1.000\", whose \".\" the equation would read as the decimal mark, while on "
         "this computer \",\" is the decimal mark and \".\" parts groups of three: type each "
         "number as a value row of its own"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(value_fault(QString::fromUtf8(c.typed), c.mark), QString::fromUtf8(c.words));
        // The faulty value is the third token row, so incomplete_row is 3 and nothing is composed:
        // no tokens, an empty equation, and the fault text passed out in value_fault.
        const ComposedEquation composed = compose_equation(
            grid_of({{"x", "1", "1"}, {"*", "1", "2"}, {c.typed, "0", "4"}}), c.mark);
        EXPECT_EQ(composed.incomplete_row, 3);
        EXPECT_EQ(composed.value_fault, QString::fromUtf8(c.words));
        EXPECT_TRUE(composed.tokens.empty());
        EXPECT_TRUE(composed.equation.isEmpty());
    }
}

TEST(ComposeEquation, EmptyRowsAreLeftOutAndAnIncompleteRowIsNamed) {
    // Blank rows are skipped without fault, and a trailing operator is kept, giving "~1~*".
    const ComposedEquation kept = compose_equation(
        grid_of({{"", "", ""}, {"x", "1", "1"}, {"", "", ""}, {"*", "1", "2"}}), '.');
    EXPECT_EQ(kept.incomplete_row, 0);
    EXPECT_EQ(kept.equation, "~1~*");
    EXPECT_EQ(kept.tokens.size(), 2u);

    // Each bad row lacks text, id or type, has a type of 0 or 5, or has an id that is not a
    // number. The blank row 2 still counts in the numbering, so the fault is reported at row 3.
    for (const Row& bad : std::vector<Row>{
             {"x", "", ""}, {"", "1", ""}, {"x", "1", "5"}, {"x", "one", "1"}, {"x", "1", "0"}}) {
        const ComposedEquation refused =
            compose_equation(grid_of({{"x", "1", "1"}, {"", "", ""}, bad}), '.');
        EXPECT_EQ(refused.incomplete_row, 3) << bad.text << bad.dp_id << bad.type;
        EXPECT_TRUE(refused.tokens.empty());
    }
}

class EquationSave : public ::testing::Test {
  protected:
    // The SQL is handed to CalcsFixture. The subclasses pass a trigger or replacement rows for the
    // stored tokens.
    explicit EquationSave(const QString& sql = {}) : f(sql) {}
    // Loads Enteric methane, calc 1, stored as ~1~*CH4 with three token rows.
    void open_enteric_methane() {
        f.search(QStringLiteral("2nd"));
        f.click_key(QStringLiteral("1-S5"));
        f.click_calculation(QStringLiteral("Enteric methane"));
    }
    test::CalcsFixture f;
};

// Save with no calculation clicked answers with the message alone.
TEST_F(EquationSave, WithoutACalculationItSaysSoAndWritesNothing) {
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt, "No calculation item selected.");
    EXPECT_EQ(f.dialogs.asked()[0].title, "Cannot Save");
}

TEST_F(EquationSave, RoundTripsTheTokensAndNumbersThemAfresh) {
    open_enteric_methane();
    EquationEditor& eq = f.form.equation;
    ASSERT_EQ(eq.MSFlexGrid1.Rows(), 4);
    eq.add_row();
    eq.set_current_cell(4, 0);
    eq.choose_mode(EquationEditor::Mode::Function);
    ASSERT_TRUE(eq.open_picker());
    eq.commit_from_list(4);  // sorted: - ( ) * / + ; the fifth is "/"
    eq.add_row();
    eq.choose_mode(EquationEditor::Mode::Value);
    ASSERT_TRUE(eq.open_picker());
    // Value row 5 holds 1000. Once saved, the tokens are numbered 1 to 5 in grid order, each as
    // seq:text|id|type.
    eq.Text5 = QStringLiteral("1000");
    eq.commit_from_box();
    f.form.Command2_Click();
    EXPECT_EQ(f.equation_of(1), "~1~*CH4/1000");
    EXPECT_EQ(f.tokens_of(1), QStringList({"1:Number of dairy cows|1|1", "2:*|1|2", "3:CH4|2|3",
                                           "4:/|4|2", "5:1000|0|4"}));
    // Reloading from the database before the display shows that the saved tokens come back in
    // order.
    f.form.get_calc_details();
    f.form.Command8_Click();
    EXPECT_EQ(f.form.Text2, " Number of dairy cows * CH4 / 1000");
}

TEST_F(EquationSave, AnIncompleteRowIsRefusedNamingItAndNothingIsWritten) {
    open_enteric_methane();
    f.form.equation.add_row();
    // Text without an id or type makes row 4 incomplete. The message names it, and calc 1 keeps
    // its three tokens.
    f.form.equation.MSFlexGrid1.setTextMatrix(4, 0, QStringLiteral("typed"));
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_TRUE(f.dialogs.asked()[0].prompt.startsWith(QStringLiteral("Row 4 ")));
    EXPECT_EQ(f.dialogs.asked()[0].title, "Cannot Save");
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
    EXPECT_EQ(f.tokens_of(1).size(), 3);
}

TEST_F(EquationSave, EmptyRowsAreLeftOutOfWhatIsStored) {
    open_enteric_methane();
    // The two empty rows added here are dropped, leaving the three stored tokens and the same
    // equation.
    f.form.equation.set_current_cell(1, 0);
    f.form.equation.add_row();
    f.form.equation.add_row();
    f.form.Command2_Click();
    EXPECT_EQ(f.tokens_of(1).size(), 3);
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
}

// An empty equation would leave the calculation without tokens and give the runs nothing to
// evaluate: it is refused, and the calculation keeps what it held.
TEST_F(EquationSave, AnEmptyGridIsRefusedAndTheCalculationKeepsItsTokens) {
    open_enteric_methane();
    // Three deletes remove every token row and leave only the header, so Rows() is 1.
    f.form.equation.delete_row();
    f.form.equation.delete_row();
    f.form.equation.delete_row();
    ASSERT_EQ(f.form.equation.MSFlexGrid1.Rows(), 1);
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt,
              "The equation holds no token. Add its rows, or remove the calculation with Delete "
              "Calculation. Nothing was saved.");
    EXPECT_EQ(f.tokens_of(1).size(), 3);
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
}

TEST_F(EquationSave, ACalculationRemovedMeanwhileGetsNoTokensAndTheListFollows) {
    open_enteric_methane();
    {
        // The rows are removed directly in the database, outside the form, while the form still
        // shows the calculation.
        Database core = Database::open(f.state.core_db_path);
        core.execute(QStringLiteral("DELETE FROM [Calculations] WHERE [Calc ID] = 1"));
        core.execute(QStringLiteral("DELETE FROM [Calculations Details] WHERE [Calc ID] = 1"));
    }
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].prompt, "This calculation no longer exists.");
    // No tokens are written for the missing calculation, and List1 is refilled with the 2 that
    // remain.
    EXPECT_TRUE(f.tokens_of(1).isEmpty());
    EXPECT_EQ(f.form.List1.ListCount(), 2);
}

class EquationSaveInCommaLocale : public ::testing::Test {
  protected:
    EquationSaveInCommaLocale() {
        // The ',' separator is set on the shared state before the calculation is opened and saved.
        f.state.decimal_separator = QStringLiteral(",");
        f.search(QStringLiteral("2nd"));
        f.click_key(QStringLiteral("1-S5"));
        f.click_calculation(QStringLiteral("Milk cooling energy"));  // ~2~*0.05
    }
    test::CalcsFixture f;
};

TEST_F(EquationSaveInCommaLocale, AValueTypedWithACommaIsStoredWithAPoint) {
    EquationEditor& eq = f.form.equation;
    eq.set_current_cell(3, 0);
    ASSERT_TRUE(eq.open_picker());
    ASSERT_EQ(eq.mode(), EquationEditor::Mode::Value);
    // The comma text is read with the ',' mark and stored as 0.5, both in the equation and in
    // token 3.
    eq.Text5 = QStringLiteral("0,5");
    eq.commit_from_box();
    f.form.Command2_Click();
    EXPECT_EQ(f.equation_of(3), "~2~*0.5");
    EXPECT_EQ(f.tokens_of(3).last(), "3:0.5|0|4");
}

class EquationSaveFailing : public EquationSave {
  protected:
    // The trigger aborts any insert of a token with Sequence 5, which here is the second added
    // row.
    EquationSaveFailing()
        : EquationSave(QStringLiteral(
              "CREATE TRIGGER refuse_second AFTER INSERT ON [Calculations Details] "
              "WHEN NEW.[Sequence] = 5 BEGIN SELECT RAISE(ABORT, 'refused'); END;")) {}
};

TEST_F(EquationSaveFailing, AWriteFailingMidwayKeepsTheOldTokensAndEquation) {
    open_enteric_methane();
    // "/ 2" after CH4: the three stored rows stay as they are, the first added row is written
    // and the second's write fails.
    Grid& grid = f.form.equation.MSFlexGrid1;
    for (const QStringList& token : {QStringList{"/", "4", "2"}, QStringList{"2", "0", "4"}}) {
        f.form.equation.add_row();
        for (int col = 0; col < 3; ++col) grid.setTextMatrix(grid.Rows() - 1, col, token[col]);
    }
    f.dialogs.answer_msgbox(msgbox::OK);
    f.form.Command2_Click();
    ASSERT_EQ(f.dialogs.asked().size(), 1u);
    EXPECT_EQ(f.dialogs.asked()[0].title, "Save Error");
    // After the failure, both the equation and the three tokens are the old ones. The fourth row,
    // written before the failure, did not stay either, so the writes stand or fall together.
    EXPECT_EQ(f.equation_of(1), "~1~*CH4");
    EXPECT_EQ(f.tokens_of(1), QStringList({"1:Number of dairy cows|1|1", "2:*|1|2", "3:CH4|2|3"}));
}

class EquationLoadOutOfStep : public EquationSave {
  protected:
    // Replaces calc 1's tokens with rows numbered 7, 2, 5 and 5, inserted out of order.
    EquationLoadOutOfStep()
        : EquationSave(QStringLiteral(
              "DELETE FROM [Calculations Details] WHERE [Calc ID] = 1;"
              "INSERT INTO [Calculations Details] VALUES (1, 7, 'CH4', 2, 3), "
              "(1, 2, 'Number of dairy cows', 1, 1), (1, 5, '*', 1, 2), (1, 5, '-', 3, 2);")) {}
};

TEST_F(EquationLoadOutOfStep, GapsAndRepeatsInTheNumberingLoseNoToken) {
    open_enteric_methane();
    f.form.Command8_Click();
    // Load orders the rows by Sequence and keeps both rows numbered 5, here "*" before "-". Save
    // then renumbers them 1 to 4.
    EXPECT_EQ(f.form.Text2, " Number of dairy cows * - CH4");
    f.form.Command2_Click();
    EXPECT_EQ(f.tokens_of(1),
              QStringList({"1:Number of dairy cows|1|1", "2:*|1|2", "3:-|3|2", "4:CH4|2|3"}));
}

}  // namespace
}  // namespace kestran
