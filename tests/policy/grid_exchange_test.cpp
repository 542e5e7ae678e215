/*
 * Tests copying a grid selection out as tab- and line-feed-separated text and pasting such text
 * back through paste_text. The fixture fills a four-by-four data grid with a header row and three
 * rows, and a parallel ids grid whose header names only columns 1 and 3. The tests show that only
 * those two columns change on a paste, header included. The fixture's paste passes its decimal
 * mark and a one-cell selection when none is given, and returns the refused cells. Below the
 * header those columns take only numbers of zero or more, and any refusal leaves every cell as it
 * was.
 */
#include "grid_exchange.h"

#include <gtest/gtest.h>

#include "grid_cells.h"

namespace kestran {
namespace {

using test::row_cells;

// Four columns: a modifier column, a data column, a second modifier column, a data column; a
// header row and three circumstances.
class GridExchangeTest : public ::testing::Test {
  protected:
    GridExchangeTest() {
        const QStringList rows[] = {{"Feed", "Milk (B)", "Housing", "Milk (F)"},
                                    {"Grass", "1", "Shed", "2"},
                                    {"Maize", "3", "Yard", "4"},
                                    {"Silage", "5", "Field", "6"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) data.setTextMatrix(r, c, rows[r][c]);
        // Only the header cells of columns 1 and 3 carry ids; the pastes below write only these
        // two columns and pass over columns 0 and 2.
        ids.setTextMatrix(0, 1, QStringLiteral("B3"));
        ids.setTextMatrix(0, 3, QStringLiteral("F3"));
    }
    std::vector<RefusedCell> paste(int row, int col, const QString& text,
                                   GridBlock selection = {}) {
        // A default-constructed block has bottom 0, which is taken to mean no selection, so the
        // paste covers only the cell it starts at.
        if (selection.bottom == 0) selection = {row, col, row, col};
        return paste_text(data, ids, row, col, selection, text, separator);
    }
    bool takes(int row, int col, const QString& text, GridBlock selection = {}) {
        // True only when paste_text refused no cell, which is also the case in which it wrote the
        // cells.
        return paste(row, col, text, selection).empty();
    }

    Grid data{4, 4};
    Grid ids{4, 4};
    // The decimal mark paste_text reads numbers by; the separator test changes it per case.
    QChar separator = QLatin1Char('.');
};

TEST_F(GridExchangeTest, CopyJoinsCellsWithTabsAndRowsWithLineFeeds) {
    EXPECT_EQ(copy_block(data, selected_block(1, 1, 1, 1)), QStringLiteral("1"));
    const QString block = QStringLiteral("Grass\t1\tShed\nMaize\t3\tYard");
    EXPECT_EQ(copy_block(data, selected_block(1, 0, 2, 2)), block);
    // A reversed selection, from bottom right to top left, gives the same text as the forward one,
    // so corners are ordered before copying.
    EXPECT_EQ(copy_block(data, selected_block(2, 2, 1, 0)), block);
    data.setTextMatrix(3, 0, QString());
    data.setTextMatrix(3, 1, QString());
    // Empty cells still give their fields, so "\t\tField" keeps Field in the third column when
    // pasted back.
    EXPECT_EQ(copy_block(data, selected_block(3, 0, 3, 2)), QStringLiteral("\t\tField"));
}

TEST_F(GridExchangeTest, PastingCopiedTextBackRestoresTheCells) {
    data.setTextMatrix(2, 1, QString());
    const QString text = copy_block(data, selected_block(2, 0, 2, 3));
    data.setTextMatrix(2, 3, QStringLiteral("99"));
    // Pasting the copied row at column 0 lays Maize, the empty text, Yard and 4 back over the same
    // columns, replacing the 99 and keeping the emptied cell empty.
    EXPECT_TRUE(takes(2, 0, text));
    EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "", "Yard", "4"}));
}

TEST_F(GridExchangeTest, OneValueFillsTheEditableCellsOfAReversedSelection) {
    // One value with no tab or line feed fills every data cell of the selection: rows 1 to 3,
    // columns 1 and 3.
    EXPECT_TRUE(takes(3, 3, QStringLiteral("7"), selected_block(3, 3, 1, 0)));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "7", "Shed", "7"}));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "7", "Field", "7"}));
    // An empty text clears the data cells of rows 1 and 2, and row 3, outside the selection, keeps
    // its 7s.
    EXPECT_TRUE(takes(1, 1, QString(), selected_block(1, 1, 2, 3)));
    EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "", "Yard", ""}));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "7", "Field", "7"}));
}

TEST_F(GridExchangeTest, SpreadsheetLineEndsAreNoCells) {
    // The trailing "\r\n" gives no extra empty line, so the text still counts as the single value
    // 5 and fills rows 1 to 3 of column 1.
    EXPECT_TRUE(takes(1, 1, QStringLiteral("5\r\n"), selected_block(1, 1, 3, 1)));
    EXPECT_EQ(data.TextMatrix(1, 1), QStringLiteral("5"));
    EXPECT_EQ(data.TextMatrix(3, 1), QStringLiteral("5"));

    EXPECT_TRUE(takes(1, 1, QStringLiteral("8\tx\t9\r\n10\ty\t11\r\n")));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "8", "Shed", "9"}));
    EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "10", "Yard", "11"}));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "5", "Field", "6"}));
}

TEST_F(GridExchangeTest, ABlockStopsAtTheGridsEdges) {
    EXPECT_TRUE(takes(2, 1, QStringLiteral("1\ta\t2\t3\t4\n15\tb\t16\n7\n8")));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "1", "Shed", "2"}));
    EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "1", "Yard", "2"}));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "15", "Field", "16"}));
}

TEST_F(GridExchangeTest, ALineOnTheLastRowIsPlacedAndLaterLinesDropped) {
    // Started on row 3, the first line is placed and the second has no row to go to.
    EXPECT_TRUE(takes(3, 1, QStringLiteral("9\tz\t8\n7\tz\t6")));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "9", "Field", "8"}));
}

TEST_F(GridExchangeTest, DataCellsTakeNumbersOfZeroOrMoreOnlyAndARefusalChangesNothing) {
    EXPECT_TRUE(takes(1, 1, QStringLiteral("0\tx\t2.5")));
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "0", "Shed", "2.5"}));

    // A single value over a block and a block of lines, each refused first at its first cell
    // that may not hold its field, with the reason.
    const struct {
        const char* label;
        QString text;
        GridBlock selection;
        // The row of the first refused cell. For the single values it is the selection's top row,
        // for the blocks the row of the bad second line.
        int row;
        QString refused;
        DataValue value;
    } cases[] = {
        {"-5 as one value", QStringLiteral("-5"), selected_block(1, 1, 2, 3), 1,
         QStringLiteral("-5"), DataValue::Negative},
        {"-5 in a block",
         QStringLiteral("1\tx\t2\n-5\tx\t3"),
         {},
         2,
         QStringLiteral("-5"),
         DataValue::Negative},
        {"letters in a block",
         QStringLiteral("1\tx\t2\nabc\tx\t3"),
         {},
         2,
         QStringLiteral("abc"),
         DataValue::NotANumber},
        {"12abc as one value", QStringLiteral("12abc"), selected_block(1, 1, 2, 1), 1,
         QStringLiteral("12abc"), DataValue::NotANumber},
        {"1e309", QStringLiteral("1e309"), {}, 1, QStringLiteral("1e309"), DataValue::OutOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<RefusedCell> refused = paste(1, 1, c.text, c.selection);
        ASSERT_FALSE(refused.empty());
        EXPECT_EQ(refused[0].row, c.row);
        EXPECT_EQ(refused[0].col, 1);
        EXPECT_EQ(refused[0].text, c.refused);
        EXPECT_EQ(refused[0].value, c.value);
        // Row 1 still holds the 0 and 2.5 of the first paste, so a refused paste, even one whose
        // first line was valid, wrote nothing.
        EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "0", "Shed", "2.5"}));
        EXPECT_EQ(row_cells(data, 2), (QStringList{"Maize", "3", "Yard", "4"}));
    }
}

// Every cell a paste cannot take is returned, in row order, not the first alone; a refused
// paste changes nothing.
TEST_F(GridExchangeTest, EveryRefusedCellOfAPasteIsReturned) {
    const std::vector<RefusedCell> refused =
        paste(1, 1, QStringLiteral("-1\tx\t2\nabc\ty\t1,5\n7\tz\t1e309"));
    // Four refusals: -1 is negative, abc is no number, "1,5" has a misplaced group mark under '.',
    // and 1e309 is out of range. The valid 7 of row 3 is not written either.
    ASSERT_EQ(refused.size(), 4u);
    const std::pair<int, int> places[] = {{1, 1}, {2, 1}, {2, 3}, {3, 3}};
    const DataValue values[] = {DataValue::Negative, DataValue::NotANumber, DataValue::Misgrouped,
                                DataValue::OutOfRange};
    // Refusals come in row order, and within a row in column order, as the places list.
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(std::pair(refused[i].row, refused[i].col), places[i]) << i;
        EXPECT_EQ(refused[i].value, values[i]) << i;
    }
    EXPECT_EQ(row_cells(data, 1), (QStringList{"Grass", "1", "Shed", "2"}));
    EXPECT_EQ(row_cells(data, 3), (QStringList{"Silage", "5", "Field", "6"}));
}

// A pasted value is read as typing reads it: the machine's decimal mark, the other mark only
// between groups of three whole digits, and the cell keeps the figure without it, and without
// the 0s that open or close it, as the program writes numbers: so that the calculation, which
// reads either mark in a stored cell but no group mark, counts what was meant.
TEST_F(GridExchangeTest, APastedGroupSeparatorIsGroupingOrRefusedNeverADecimalMark) {
    const struct {
        char separator;
        const char* text;
        const char* kept;  // nullptr: refused as a misplaced group separator
    } cases[] = {
        {'.', "1,000", "1000"}, {'.', "1,000,000", "1000000"}, {'.', "1,234.5", "1234.5"},
        {'.', "2,5", nullptr},  {'.', "0,117", nullptr},       {'.', "2.5", "2.5"},
        {',', "1.000", "1000"}, {',', "1.000.000", "1000000"}, {',', "1.234,5", "1234,5"},
        {',', "2.5", nullptr},  {',', "1,000", "1"},           {',', "2,5", "2,5"},
        {'.', "21.600", "21.6"}, {',', "21,600", "21,6"},      {'.', "007.50", "7.5"},
        {',', ",5", "0,5"},     {'.', "5.", "5"},              {'.', "10,000.000", "10000"},
        {'.', "0.0", "0"},      {',', "10.005", "10005"},      {'.', "10.005", "10.005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + c.text);
        separator = QLatin1Char(c.separator);
        // Each case starts from "1", so a refused case can be seen to have left the cell
        // untouched.
        data.setTextMatrix(1, 1, QStringLiteral("1"));
        const std::vector<RefusedCell> refused = paste(1, 1, QString::fromLatin1(c.text));
        // Under ',' "1,000" keeps "1" because the comma is the decimal mark and trailing zeros go,
        // while under '.' "10.005" stays a decimal.
        if (c.kept) {
            EXPECT_TRUE(refused.empty());
            EXPECT_EQ(data.TextMatrix(1, 1), QString::fromLatin1(c.kept));
        } else {
            ASSERT_EQ(refused.size(), 1u);
            EXPECT_EQ(refused[0].value, DataValue::Misgrouped);
            EXPECT_EQ(data.TextMatrix(1, 1), QStringLiteral("1"));
        }
    }
}

TEST_F(GridExchangeTest, TheHeaderRowTakesAnyText) {
    // In the header, column 2 takes nothing, but column 1 keeps text no data cell could hold.
    EXPECT_TRUE(takes(0, 0, QStringLiteral("New\tMilk in litres\tx\tAfter")));
    EXPECT_EQ(row_cells(data, 0), (QStringList{"Feed", "Milk in litres", "Housing", "After"}));
}

}  // namespace
}  // namespace kestran
