/*
 * Drives the reference editor's logic directly, without widgets, on a temporary core database
 * built from the search fixture, whose references are Smith 2001 (ID 3) and Jones (ID 5). Each
 * test sets text fields or the grid's current row, calls a click handler (Command1 adds, Command6
 * opens the edit frame, Command5 saves it, Command10 sorts a block, Command7 shows the Gd view),
 * then reads the grid, the focus and the last message's title. Messages take answers queued
 * beforehand on the scripted dialog service, so each refusal needs an OK queued before the call
 * that raises it.
 */
#include "reference_editor.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "grid_cells.h"

namespace kestran {
namespace {

struct RefsOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);
    ScriptedDialogService dialogs;
    Refs refs{state, dialogs};

    void SetUp() override { refs.load(); }

    // Row 0 is the header, so values are read from row 1 on.
    QStringList column(int col) const {
        QStringList out;
        for (int row = 1; row < refs.MSFlexGrid1.Rows(); ++row)
            out << refs.MSFlexGrid1.TextMatrix(row, col);
        return out;
    }
    // Needs at least one message asked, as it reads the most recent one.
    QString last_title() const { return dialogs.asked().back().title; }
    // Each refusal is a message the user acknowledges.
    void acknowledge(int messages) {
        for (int i = 0; i < messages; ++i) dialogs.answer_msgbox(msgbox::OK);
    }
};

TEST_F(RefsOnFixture, NewReferencesTakeTheLowestFreeIdAndKeepTheEntryBoxes) {
    struct Case {
        const char* existing;
        QString expected;
    };
    // Each round empties the table and seeds IDs: none gives the new row 1, the gap in 1, 2, 4
    // gives 3, and 1, 2, 3 gives 4.
    for (const Case& c : {Case{"", "1"}, Case{"(1), (2), (4)", "3"}, Case{"(1), (2), (3)", "4"}}) {
        db.exec(QStringLiteral("DELETE FROM [References]"));
        if (*c.existing)
            db.exec(QStringLiteral("INSERT INTO [References] ([Ref ID]) VALUES ") +
                    QLatin1String(c.existing));
        refs.Text1 = QStringLiteral("New %1").arg(c.expected);
        refs.Text2 = QStringLiteral("New, long %1").arg(c.expected);
        // With Text5 empty, the new row's URL cell in column 3 stays empty.
        refs.Text5.clear();
        ASSERT_TRUE(refs.Command1_click()) << c.existing;
        const int last = refs.MSFlexGrid1.Rows() - 1;
        EXPECT_EQ(refs.MSFlexGrid1.TextMatrix(last, 0), c.expected) << c.existing;
        EXPECT_EQ(refs.MSFlexGrid1.TextMatrix(last, 3), QString()) << c.existing;
        EXPECT_EQ(refs.Text1, QStringLiteral("New %1").arg(c.expected));
    }
    // The boxes still hold the texts: a second Add is refused.
    acknowledge(1);
    EXPECT_FALSE(refs.Command1_click());
    EXPECT_EQ(last_title(), QStringLiteral("Short name already exists"));
    EXPECT_EQ(refs.focus, RefsFocus::Text1);
}

TEST_F(RefsOnFixture, AddRefusesBlankAndUsedTextsInAnyLetterCase) {
    // Row 8 has capitals beyond ASCII, for the cases below that differ from it only in letter
    // case.
    db.exec(QStringLiteral("INSERT INTO [References] VALUES (8, 'ÅS 1999', 'Åsgard', '')"));
    struct Case {
        QString short_ref, long_ref, title;
        RefsFocus focus;
    };
    // A blank box is refused without moving the focus; a short reference equal to another in any
    // case sends the focus to Text1, a long one to Text2.
    const Case cases[] = {
        {QString(), QStringLiteral("x"), QStringLiteral("Cannot proceed"), RefsFocus::None},
        {QStringLiteral("x"), QString(), QStringLiteral("Cannot proceed"), RefsFocus::None},
        {QStringLiteral("SMITH 2001"), QStringLiteral("x"),
         QStringLiteral("Short name already exists"), RefsFocus::Text1},
        // Letters beyond ASCII fold too.
        {QStringLiteral("ås 1999"), QStringLiteral("x"),
         QStringLiteral("Short name already exists"), RefsFocus::Text1},
        {QStringLiteral("new"), QStringLiteral("åSGARD"),
         QStringLiteral("Reference already exists"), RefsFocus::Text2},
    };
    acknowledge(std::size(cases));
    for (const Case& c : cases) {
        refs.Text1 = c.short_ref;
        refs.Text2 = c.long_ref;
        EXPECT_FALSE(refs.Command1_click()) << c.short_ref.toStdString();
        EXPECT_EQ(last_title(), c.title) << c.short_ref.toStdString();
        EXPECT_EQ(refs.focus, c.focus) << c.short_ref.toStdString();
    }
    // Nothing was added.
    refs.load();
    // Only the fixture's 3 and 5 and the inserted 8 remain, so every case was refused before
    // anything was written.
    EXPECT_EQ(column(0), (QStringList{"3", "5", "8"}));
}

TEST_F(RefsOnFixture, EditSavesItsOwnTextsAndRefusesAnotherRowsLongReference) {
    // Row 2 is Jones; Edit fills Label1 with its ID and the edit boxes with its texts.
    refs.MSFlexGrid1.setRow(2);
    refs.Command6_click();
    EXPECT_TRUE(refs.Frame1);
    EXPECT_EQ(refs.Label1, QStringLiteral("5"));
    EXPECT_EQ(refs.Text4, QStringLiteral("Jones & O'Hara (2005)"));

    // Unchanged texts pass: the rows found are the edited row itself.
    EXPECT_TRUE(refs.Command5_click());
    EXPECT_FALSE(refs.Frame1);

    refs.MSFlexGrid1.setRow(2);
    refs.Command6_click();
    // This is Smith 2001's long reference in other letter case: another row matches, so Save
    // refuses and the frame stays open.
    refs.Text4 = QStringLiteral("smith, j. (2001) <cows> & grass");
    acknowledge(1);
    EXPECT_FALSE(refs.Command5_click());
    EXPECT_EQ(last_title(), QStringLiteral("Reference already exists"));
    EXPECT_EQ(refs.focus, RefsFocus::Text4);
    EXPECT_TRUE(refs.Frame1);

    refs.Text3 = QStringLiteral("Jones et al.");
    refs.Text4 = QStringLiteral("Jones, O'Hara & Lee (2005)");
    refs.Text6 = QStringLiteral("https://example.org/j");
    EXPECT_TRUE(refs.Command5_click());
    EXPECT_EQ(
        test::row_cells(refs.MSFlexGrid1, 2),
        (QStringList{"5", "Jones et al.", "Jones, O'Hara & Lee (2005)", "https://example.org/j"}));
}

TEST_F(RefsOnFixture, EditWithoutADataRowOpensNothing) {
    // Row 0 is the header, so Edit has no reference to open, and Save, with no frame, returns
    // false.
    refs.MSFlexGrid1.setRow(0);
    refs.Command6_click();
    EXPECT_FALSE(refs.Frame1);
    EXPECT_FALSE(refs.Command5_click());
}

TEST_F(RefsOnFixture, SortOrdersByTheSelectedColumnsOrTheSelectedRowsOnly) {
    db.exec(
        QStringLiteral("INSERT INTO [References] VALUES (10, 'apple', 'b', 'u2'), "
                       "(2, 'Banana', 'a', 'u1'), (9, 'apple', 'a', 'u3')"));
    refs.load();
    ASSERT_EQ(column(0), (QStringList{"3", "5", "10", "2", "9"}));
    // Right after a fill the current cell is in the URL column (empty URLs first).
    refs.Command10_click(refs.MSFlexGrid1.Row(), refs.MSFlexGrid1.Row(), refs.MSFlexGrid1.Col(),
                         refs.MSFlexGrid1.Col());
    EXPECT_EQ(column(0), (QStringList{"3", "5", "2", "10", "9"}));
    // One cell of "Short ref": text without regard to case.
    refs.Command10_click(1, 1, 1, 1);
    EXPECT_EQ(column(1), (QStringList{"apple", "apple", "Banana", "Jones", "Smith 2001"}));
    EXPECT_EQ(column(0), (QStringList{"10", "9", "2", "5", "3"}));
    // Two columns left to right break the tie.
    refs.Command10_click(1, 1, 1, 2);
    EXPECT_EQ(column(0), (QStringList{"9", "10", "2", "5", "3"}));
    // Numbers compare as numbers; a block of rows sorts only those rows.
    refs.Command10_click(3, 5, 0, 0);
    EXPECT_EQ(column(0), (QStringList{"9", "10", "2", "3", "5"}));
}

TEST_F(RefsOnFixture, GdShowsItsBoundedRowCount) {
    refs.Command7_click(40);
    EXPECT_EQ(refs.gd_count, QStringLiteral("41"));
    EXPECT_EQ(refs.MSFlexGrid1.Cols(), 34);
    EXPECT_EQ(refs.MSFlexGrid1.TextMatrix(0, 1), QStringLiteral("Short ref"));
    // Reloading brings back the list of the fixture's two references, so the Gd view added no
    // reference.
    refs.load();
    EXPECT_EQ(column(0), (QStringList{"3", "5"}));
}

}  // namespace
}  // namespace kestran
