#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "section_loader.h"

namespace kestran {
namespace {

using test::row_cells;

class SectionLoad : public test::EditorTest {};

TEST_F(SectionLoad, RowsComeInSequenceOrderWithModifierColumnsInOrderMet) {
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    EXPECT_EQ(grids.data_rows(), 3);
    // Row 1 (-3-17-) brings Tillage and Fertiliser, row 2 (-12-40-) Housing, row 3 (-5-) Breed.
    EXPECT_EQ(row_cells(grids.display, 0),
              (QStringList{"tCO2", "tCH4", "tN20", "tCO2e", "MJ", "Unit", "Ref", "Case studies",
                           "Quality", "Notes", "Tillage", "Fertiliser", "Housing", "Breed"}));
    EXPECT_EQ(row_cells(grids.ids, 0),
              (QStringList{"", "0", "0", "0", "0", "0", "0", "0", "0", "0", "1", "2", "12", "3"}));
    EXPECT_EQ(row_cells(grids.display, 1), (QStringList{"1", "", "0.25", "0", "0", "hectare", "1",
                                                        "", "A", "", "Plough", "Low N", "", ""}));
    EXPECT_EQ(row_cells(grids.ids, 1),
              (QStringList{"", "", "", "", "", "2", "", "", "", "", "3", "17", "", ""}));
    // Class 12 has the ID of the modifier Housing yet stands under its own modifier, Tillage;
    // unit 77 has no text but keeps its ID.
    EXPECT_EQ(row_cells(grids.display, 2), (QStringList{"-99999", "0", "0", "0", "0", "", "", "",
                                                        "", "", "Zero till", "", "Slatted", ""}));
    EXPECT_EQ(row_cells(grids.ids, 2),
              (QStringList{"", "", "", "", "", "77", "", "", "", "", "12", "", "40", ""}));
    EXPECT_EQ(grids.display.TextMatrix(3, 9), "third");
    EXPECT_EQ(grids.display.TextMatrix(3, 13), "Holstein");
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SectionLoad, GapsAndRepeatsInSequenceLoseNoRowAndUnknownClassesAreCarried) {
    dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(load_section(state, grids, 1, 12, modifiers, dialogs));
    ASSERT_EQ(grids.data_rows(), 3);
    EXPECT_EQ(grids.display.TextMatrix(1, 9), "two");
    EXPECT_EQ(grids.display.TextMatrix(2, 9), "two again");
    EXPECT_EQ(grids.display.TextMatrix(3, 9), "five");
    // Class 999 has no modifier: no column, nothing overwritten, carried with its row.
    EXPECT_EQ(grids.display.Cols(), 11);
    EXPECT_EQ(grids.display.TextMatrix(1, 10), "Plough");
    EXPECT_EQ(row_cells(grids.ids, 0).mid(0, 10),
              (QStringList{"", "0", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(grids.carried_classes(1), (std::vector<long long>{999}));
    EXPECT_TRUE(grids.carried_classes(2).empty());
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains("Row 1: class 999"));
}

TEST_F(SectionLoad, LargeSectionsAskFirstAndOthersDoNot) {
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_FALSE(load_section(state, grids, 1, 13, modifiers, dialogs));
    EXPECT_EQ(grids.data_rows(), 0);
    EXPECT_EQ(grids.display.Cols(), 10);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Load Data");

    dialogs.answer_msgbox(msgbox::Yes);
    EXPECT_TRUE(load_section(state, grids, 1, 13, modifiers, dialogs));
    EXPECT_EQ(grids.data_rows(), 101);
    EXPECT_EQ(grids.display.TextMatrix(101, 0), "101");
    // Without any key the ID header row stays empty.
    EXPECT_EQ(row_cells(grids.ids, 0), QStringList(10, QString()));
}

TEST_F(SectionLoad, TheProgressBarCountsRowsOnlyWhenRowsAreLoaded) {
    const struct {
        int section;
        long long component;
        int answer;
        QStringList events;
    } cases[] = {
        {1, 10, msgbox::OK, {"show 3", "value 1", "value 2", "value 3", "hide"}},
        {2, 10, msgbox::OK, {}},  // no rows
        {1, 13, msgbox::No, {}},  // 101 rows, declined
    };
    for (const auto& c : cases) {
        test::RecordedProgress progress;
        dialogs.answer_msgbox(c.answer);
        load_section(state, grids, c.section, c.component, modifiers, dialogs, &progress);
        EXPECT_EQ(progress.events, c.events) << c.section << " " << c.component;
    }
}

TEST_F(SectionLoad, EachSectionShowsItsFixedColumns) {
    ASSERT_TRUE(load_section(state, grids, 3, 10, modifiers, dialogs));
    EXPECT_EQ(row_cells(grids.display, 1), (QStringList{"", "", "kg", "", "", "", "", ""}));
    EXPECT_EQ(row_cells(grids.display, 2),
              (QStringList{"12.5", "Capital", "hectare", "", "", "", "", "Min till"}));
    ASSERT_TRUE(load_section(state, grids, 4, 10, modifiers, dialogs));
    EXPECT_EQ(row_cells(grids.display, 1),
              (QStringList{"+", "2", "Biodiversity", "kg", "", "", "", ""}));
    EXPECT_EQ(grids.ids.TextMatrix(1, 2), "1");
    ASSERT_TRUE(load_section(state, grids, 5, 10, modifiers, dialogs));
    EXPECT_EQ(row_cells(grids.display, 1), (QStringList{"", "", "", "", "", ""}));
    EXPECT_FALSE(load_section(state, grids, 2, 10, modifiers, dialogs));
    EXPECT_EQ(row_cells(grids.display, 0),
              (QStringList{"tCO2 (soil)", "tCO2 (bio)", "Unit", "Max (soil)", "Max (bio)", "Ref",
                           "Case studies", "Quality", "Notes"}));
}

TEST_F(SectionLoad, NumbersShowInTheLocalesForm) {
    state.decimal_separator = QStringLiteral(",");
    ASSERT_TRUE(load_section(state, grids, 1, 10, modifiers, dialogs));
    EXPECT_EQ(grids.display.TextMatrix(1, 2), "0,25");
    EXPECT_EQ(grids.display.TextMatrix(3, 0), "3,5");
}

}  // namespace
}  // namespace kestran
