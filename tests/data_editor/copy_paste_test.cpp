#include "copy_paste.h"

#include "editor_test_fixture.h"
#include "grid_cells.h"
#include "section_loader.h"

namespace kestran {
namespace {

using test::row_cells;

class CopyPaste : public test::EditorTest {
  protected:
    GridClipboard clipboard;

    void load(int section, long long component) {
        load_section(state, grids, section, component, modifiers, dialogs);
    }
    void copy_from_alpha(int row, int col, GridClipboard::Mode mode) {
        load(1, 10);
        grids.display.setRow(row);
        grids.display.setCol(col);
        clipboard.copy(grids, mode);
    }
};

TEST_F(CopyPaste, NothingIsPastedBeforeACopyOrFromAnEmptyGrid) {
    load(1, 10);
    clipboard.paste(grids, modifiers);
    EXPECT_EQ(grids.data_rows(), 3);
    load(1, 14);
    clipboard.copy(grids, GridClipboard::WholeGrid);
    load(1, 10);
    clipboard.paste(grids, modifiers);
    EXPECT_EQ(grids.data_rows(), 3);
}

TEST_F(CopyPaste, EachModeAppendsBelowTheRowsOfTheSameSection) {
    const struct {
        GridClipboard::Mode mode;
        int rows_added;
    } cases[] = {{GridClipboard::Cell, 1},
                 {GridClipboard::Row, 1},
                 {GridClipboard::Col, 3},
                 {GridClipboard::WholeGrid, 3}};
    for (const auto& c : cases) {
        copy_from_alpha(2, 0, c.mode);
        const SectionGrids before = grids;
        clipboard.paste(grids, modifiers);
        ASSERT_EQ(grids.data_rows(), 3 + c.rows_added) << c.mode;
        for (int r = 1; r <= 3; ++r)
            EXPECT_EQ(row_cells(grids.display, r), row_cells(before.display, r));
        const int cols = grids.display.Cols();
        switch (c.mode) {
            case GridClipboard::Cell: {
                QStringList expected(cols, QString());
                expected[0] = "-99999";
                EXPECT_EQ(row_cells(grids.display, 4), expected);
                break;
            }
            case GridClipboard::Row:
                EXPECT_EQ(row_cells(grids.display, 4), row_cells(before.display, 2));
                EXPECT_EQ(row_cells(grids.ids, 4), row_cells(before.ids, 2));
                break;
            case GridClipboard::Col:
                for (int r = 1; r <= 3; ++r) {
                    EXPECT_EQ(grids.display.TextMatrix(3 + r, 0), before.display.TextMatrix(r, 0));
                    EXPECT_EQ(grids.display.TextMatrix(3 + r, 9), "");
                }
                break;
            default:
                for (int r = 1; r <= 3; ++r) {
                    EXPECT_EQ(row_cells(grids.display, 3 + r), row_cells(before.display, r));
                    EXPECT_EQ(row_cells(grids.ids, 3 + r), row_cells(before.ids, r));
                }
        }
        EXPECT_EQ(grids.ids.TextMatrix(4, 0), "");
    }
}

TEST_F(CopyPaste, ARowGoesToTheSharedHeadersOfAnotherSectionWithItsModifierColumns) {
    copy_from_alpha(2, 12, GridClipboard::Row);
    load(5, 10);
    clipboard.paste(grids, modifiers);
    EXPECT_EQ(row_cells(grids.display, 0),
              (QStringList{"MJ", "Unit", "Ref", "Case studies", "Quality", "Notes", "Tillage",
                           "Fertiliser", "Housing", "Breed"}));
    EXPECT_EQ(row_cells(grids.ids, 0).mid(6), (QStringList{"1", "2", "12", "3"}));
    EXPECT_EQ(row_cells(grids.display, 2),
              (QStringList{"0", "", "", "", "", "", "Zero till", "", "Slatted", ""}));
    EXPECT_EQ(row_cells(grids.ids, 2), (QStringList{"", "77", "", "", "", "", "12", "", "40", ""}));
}

TEST_F(CopyPaste, ACellOfAMissingModifierColumnAddsTheColumn) {
    copy_from_alpha(2, 12, GridClipboard::Cell);
    load(1, 14);
    clipboard.paste(grids, modifiers);
    EXPECT_EQ(grids.display.Cols(), 11);
    EXPECT_EQ(grids.display.TextMatrix(0, 10), "Housing");
    EXPECT_EQ(grids.ids.TextMatrix(0, 10), "12");
    EXPECT_EQ(grids.data_rows(), 1);
    EXPECT_EQ(grids.display.TextMatrix(1, 10), "Slatted");
    EXPECT_EQ(grids.ids.TextMatrix(1, 10), "40");
}

TEST_F(CopyPaste, AHeaderWithoutAColumnOrModifierPastesNothingButARowStillAppendsOne) {
    const struct {
        GridClipboard::Mode mode;
        int rows_added;
    } cases[] = {{GridClipboard::Cell, 0},
                 {GridClipboard::Row, 1},
                 {GridClipboard::Col, 0},
                 {GridClipboard::WholeGrid, 0}};
    for (const auto& c : cases) {
        clipboard.copy(SectionGrids{}, c.mode);  // an empty pair; the buffer is set by hand
        clipboard.MSFlexGrid3.setRows(3);
        clipboard.MSFlexGrid5.setRows(3);
        clipboard.MSFlexGrid3.setTextMatrix(0, 0, "tCH4");
        clipboard.MSFlexGrid3.setTextMatrix(1, 0, "7");
        clipboard.copy_row = 1;
        clipboard.copy_col = 0;
        load(5, 10);
        clipboard.paste(grids, modifiers);
        EXPECT_EQ(grids.data_rows(), 1 + c.rows_added) << c.mode;
        EXPECT_EQ(grids.display.Cols(), 6);
        if (c.rows_added) {
            EXPECT_EQ(row_cells(grids.display, 2), QStringList(6, QString()));
        }
    }
}

}  // namespace
}  // namespace kestran
