/*
 * Tests the reference picker's logic, Ref_Select, and two helpers: parse_reference_list turns a
 * cell's comma-separated text into IDs, and apply_reference_selection writes a chosen selection
 * back into an editor grid. A picker is built on the program state and the cell's text; load()
 * fills the selection list from that text and the search grid with references. Searches, >>
 * (Command3), << (Command5) and Done (Command2) then act on them. Done asks through a scripted
 * dialog service whose answers are queued first.
 */
#include "reference_picker.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "grid_cells.h"

namespace kestran {
namespace {

// Shows each entry as ID:text, so a missing reference listed by its number can be told apart.
QStringList entries(const ListModel& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << QStringLiteral("%1:%2").arg(list.ItemData(i)).arg(list.List(i));
    return out;
}

struct PickerOnFixture : ::testing::Test {
    test::TempCoreDatabase db{QStringLiteral("database_search_fixture.sql")};
    ProgramState state = test::state_on(db);

    // Reference 14 has no short form: it is left out of the opening grid, yet a long-reference
    // search finds it.
    void SetUp() override {
        db.exec(
            QStringLiteral("INSERT INTO [References] VALUES "
                           "(12, 'Brown 1998', 'Brown, K. (1998)', 'https://b.example'), "
                           "(14, NULL, 'No short form', NULL)"));
    }
};

TEST(ReferenceListText, SplitsInOrderKeepingRepeatsAndLeavingOutWhatIsNoNumber) {
    struct Case {
        const char* text;
        std::vector<long long> ids;
    };
    // "3, , x, 4, " drops the empty pieces and the x, giving 3 and 4.
    for (const Case& c : {Case{"", {}}, Case{"12, 3", {12, 3}}, Case{"5, 5, 3", {5, 5, 3}},
                          Case{"7", {7}}, Case{"3, , x, 4, ", {3, 4}}})
        EXPECT_EQ(parse_reference_list(QLatin1String(c.text)), c.ids) << c.text;
}

TEST_F(PickerOnFixture, OpeningOnAnEmptyCellListsEveryReferenceWithAShortForm) {
    Ref_Select picker(state, QString());
    picker.load();
    EXPECT_EQ(picker.List1.ListCount(), 0);
    // The header plus 3, 5 and 12, with 14 left out. The last column joins the long reference and
    // the URL with a space.
    EXPECT_EQ(picker.MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(test::row_cells(picker.MSFlexGrid1, 3),
              (QStringList{"12", "Brown 1998", "Brown, K. (1998) https://b.example"}));
    // After a search the last row is current.
    EXPECT_EQ(picker.MSFlexGrid1.Row(), 3);
}

TEST_F(PickerOnFixture, OpeningOnACellTakesItsReferencesInOrderAndShowsAMissingOneByNumber) {
    Ref_Select picker(state, QStringLiteral("12, 3, 7, 12"));
    picker.load();
    // Reference 7 is not in the table, so its entry shows its number; the repeated 12 stays.
    EXPECT_EQ(entries(picker.List1),
              (QStringList{"12:Brown 1998", "3:Smith 2001", "7:7", "12:Brown 1998"}));
    EXPECT_EQ(picker.List1.ListIndex(), 0);
    // Tab 2 fills MSFlexGrid2 from the selection, a header plus four rows; an empty URL still
    // leaves the joining space.
    picker.TabStrip1_click(2);
    ASSERT_EQ(picker.MSFlexGrid2.Rows(), 5);
    EXPECT_EQ(test::row_cells(picker.MSFlexGrid2, 2),
              (QStringList{"3", "Smith 2001", "Smith, J. (2001) <Cows> & grass "}));
    EXPECT_EQ(test::row_cells(picker.MSFlexGrid2, 3), (QStringList{"7", "7", " "}));
}

TEST_F(PickerOnFixture, SearchIgnoresCaseAndTakesTheChosenFieldAndPatternCharactersLiterally) {
    Ref_Select picker(state, QString());
    picker.load();
    struct Case {
        QString text;
        bool long_ref;
        QStringList ids;
    };
    // "%" finds nothing, so it is matched as a plain character; "short" finds 14 only through the
    // long field.
    const Case cases[] = {
        {QStringLiteral("ON"), false, {"5"}}, {QStringLiteral("ro"), false, {"12"}},
        {QStringLiteral("ro"), true, {"12"}}, {QStringLiteral("o'h"), true, {"5"}},
        {QStringLiteral("%"), false, {}},     {QStringLiteral("short"), true, {"14"}},
    };
    for (const Case& c : cases) {
        picker.Text1 = c.text;
        picker.Option2 = c.long_ref;
        picker.Command6_click();
        QStringList ids;
        for (int row = 1; row < picker.MSFlexGrid1.Rows(); ++row)
            ids << picker.MSFlexGrid1.TextMatrix(row, 0);
        EXPECT_EQ(ids, c.ids) << c.text.toStdString();
    }
    // Nothing found: the header row is current and ">>" adds nothing.
    picker.Text1 = QStringLiteral("zzz");
    picker.Command6_click();
    picker.Command3_click();
    EXPECT_EQ(picker.List1.ListCount(), 0);
}

TEST_F(PickerOnFixture, AddingTwiceAddsOnceAndRemovingSelectsTheEntryBefore) {
    Ref_Select picker(state, QString());
    picker.load();
    // Rows 1, 2 and 3 hold 3, 5 and 12; adding a row already listed is skipped, so three entries
    // remain, none of them selected.
    for (int row : {1, 1, 2, 3, 2}) {
        picker.MSFlexGrid1.setRow(row);
        picker.Command3_click();
    }
    EXPECT_EQ(entries(picker.List1), (QStringList{"3:Smith 2001", "5:Jones", "12:Brown 1998"}));
    EXPECT_EQ(picker.List1.ListIndex(), -1);
    picker.Command5_click();  // nothing selected
    EXPECT_EQ(picker.List1.ListCount(), 3);

    // Removing the last entry (12) selects the one before it; removing the first (3) then selects
    // the new first, and removing the only one leaves -1.
    picker.List1.setListIndex(2);
    picker.Command5_click();
    EXPECT_EQ(picker.List1.ListIndex(), 1);
    picker.List1.setListIndex(0);
    picker.Command5_click();
    EXPECT_EQ(entries(picker.List1), (QStringList{"5:Jones"}));
    EXPECT_EQ(picker.List1.ListIndex(), 0);
    picker.Command5_click();
    EXPECT_EQ(picker.List1.ListCount(), 0);
    EXPECT_EQ(picker.List1.ListIndex(), -1);
}

TEST_F(PickerOnFixture, DoneAsksAndReturnsTheTextForTheCellOrEveryRow) {
    Ref_Select picker(state, QStringLiteral("5, 3"));
    picker.load();
    ScriptedDialogService dialogs;
    // Answers are taken in order: Cancel makes Done return nothing, No gives the IDs for the cell
    // only, and Yes gives them for every row.
    dialogs.answer_msgbox(msgbox::Cancel);
    dialogs.answer_msgbox(msgbox::No);
    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_FALSE(picker.Command2_click(dialogs));
    const std::optional<RefSelection> one = picker.Command2_click(dialogs);
    const std::optional<RefSelection> all = picker.Command2_click(dialogs);
    ASSERT_TRUE(one && all);
    EXPECT_EQ(one->ids, QStringLiteral("5, 3"));
    EXPECT_FALSE(one->all_rows);
    EXPECT_TRUE(all->all_rows);
    EXPECT_EQ(dialogs.asked()[0].prompt, QStringLiteral("Apply references to all records?"));
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("References"));
    EXPECT_EQ(dialogs.asked()[0].style, msgbox::YesNoCancel + msgbox::Information);

    // A 4 by 3 grid with row 0 as the header; the current column 2 receives the IDs.
    Grid editor(4, 3);
    editor.setTextMatrix(1, 2, QStringLiteral("9"));
    editor.setRow(2);
    editor.setCol(2);
    // With all_rows set, column 2 is overwritten in every data row, including the 9 in row 1; the
    // header is skipped and row 2 stays current.
    apply_reference_selection(editor, *all);
    EXPECT_EQ(editor.Row(), 2);
    for (int row = 1; row < 4; ++row) EXPECT_EQ(editor.TextMatrix(row, 2), QStringLiteral("5, 3"));
    EXPECT_EQ(editor.TextMatrix(0, 2), QString());
    // Without all_rows only the current row's cell changes, cleared here by the empty IDs.
    apply_reference_selection(editor, RefSelection{QString(), false});
    EXPECT_EQ(editor.TextMatrix(2, 2), QString());
    EXPECT_EQ(editor.TextMatrix(1, 2), QStringLiteral("5, 3"));
}

}  // namespace
}  // namespace kestran
