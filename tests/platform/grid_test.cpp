/*
 * Tests for the grid's cells: sorting below a header row, both as a whole-column numeric sort and
 * as a block sort over chosen rows and columns, resizing, clearing, numbers stored with a decimal
 * mark, long and repeated texts, and per-cell fonts. Most tests build a grid, move the current
 * cell with setRow and setCol, and check whole columns read back through the column helper.
 */
#include "grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "grid_cells.h"
#include "number_text.h"
#include "qt_print.h"

namespace kestran {
namespace {

// Reads every row of one column, header included, so one comparison checks the order a sort left.
QStringList column(const Grid& g, int col) {
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

// The first row's width sets the column count; each row's texts are written left to right from
// column 0.
Grid grid_of(const QList<QStringList>& rows) {
    Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c) g.setTextMatrix(r, c, rows[r][c]);
    return g;
}

TEST(Grid, SortsNumericallyBelowTheHeaderAndKeepsTiesInOrder) {
    Grid g = grid_of({{"Name", "tCO2e"},
                      {"a", "10"},
                      {"b", "9"},
                      {"c", "-1,5"},
                      {"d", "9"},
                      {"e", ""},
                      {"f", "x"}});
    // The numeric sort keys on the current column and leaves row 0 as the header.
    g.setCol(1);
    g.Sort(Grid::SortNumericAscending);
    // "-1,5" reads as -1.5 and sorts first; the empty and non-numeric cells sort where a zero
    // would, between -1.5 and 9. The tied 9s keep b before d in both directions.
    EXPECT_EQ(column(g, 0), (QStringList{"Name", "c", "e", "f", "b", "d", "a"}));
    g.Sort(Grid::SortNumericDescending);
    EXPECT_EQ(column(g, 0), (QStringList{"Name", "a", "b", "d", "e", "f", "c"}));
}

TEST(GridGenericSort, NumbersAsNumbersWhenBothCellsAreElseTextIgnoringCase) {
    struct Case {
        const char* what;
        QStringList keys;
        QStringList sorted;
    };
    const Case cases[] = {
        {"numbers", {"10", "9", "-1", "2.5"}, {"-1", "2.5", "9", "10"}},
        {"text ignoring case", {"b", "A", "a", "B"}, {"A", "a", "b", "B"}},
        {"letters beyond ASCII beside their base letters", {"ös", "Öa", "oz"}, {"Öa", "ös", "oz"}},
        {"number against text", {"abc", "12", "9"}, {"9", "12", "abc"}},
        {"empty cells first", {"x", "", "1"}, {"", "1", "x"}},
    };
    for (const Case& c : cases) {
        // Column 1 records each key's original index, so the check below proves whole rows moved
        // with their keys.
        Grid g(static_cast<int>(c.keys.size()) + 1, 2);
        g.setTextMatrix(0, 0, QStringLiteral("Key"));
        for (int r = 0; r < c.keys.size(); ++r) {
            g.setTextMatrix(r + 1, 0, c.keys[r]);
            g.setTextMatrix(r + 1, 1, QString::number(r));
        }
        // Sorts rows 1 to the last by column 0 alone.
        g.SortBlock(1, g.Rows() - 1, 0, 0);
        EXPECT_EQ(column(g, 0), QStringList{QStringLiteral("Key")} + c.sorted) << c.what;
        for (int r = 1; r < g.Rows(); ++r)
            EXPECT_EQ(g.TextMatrix(r, 0), c.keys[g.TextMatrix(r, 1).toInt()]) << c.what;
    }
}

TEST(GridGenericSort, OnlyTheSelectedRowsMoveAndLaterColumnsBreakTies) {
    Grid g = grid_of({{"ID", "Short", "URL"},
                      {"1", "b", "z"},
                      {"2", "a", "y"},
                      {"3", "a", "x"},
                      {"4", "0", "w"}});
    // Only rows 1 to 3 are sorted, by column 1 and then column 2: the two "a" rows order by x
    // before y, giving 3, 2, 1. Row 4's "0" stays put although it would sort first.
    g.SortBlock(1, 3, 1, 2);
    EXPECT_EQ(column(g, 0), (QStringList{"ID", "3", "2", "1", "4"}));
    // A block that takes in the header row 0 is refused, as is row 5 in a five-row grid.
    EXPECT_THROW(g.SortBlock(0, 2, 0, 0), std::invalid_argument);
    EXPECT_THROW(g.SortBlock(1, 5, 0, 0), std::out_of_range);
}

TEST(Grid, ResizeKeepsCellsThatRemain) {
    Grid g = grid_of({{"h1", "h2"}, {"a", "b"}});
    g.setCols(3);
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(1, 1), "b");
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    g.setCols(1);
    g.setRows(2);
    EXPECT_EQ(g.TextMatrix(1, 0), "a");
    EXPECT_THROW(g.TextMatrix(1, 1), std::out_of_range);
}

TEST(Grid, ClearEmptiesCellsAndKeepsSize) {
    Grid g = grid_of({{"h"}, {"a"}});
    g.setRow(1);
    // Text reads the current cell, here row 1 and the default column 0.
    EXPECT_EQ(g.Text(), "a");
    g.Clear();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
}

// A figure stored as a number reads exactly as the text format_number writes for it, through
// every reader, with either decimal mark.
TEST(GridNumbers, ReadAsTheirFormattedText) {
    // Values that print awkwardly: a sum with a binary remainder, negative zero, a subnormal, and
    // numbers large and small enough for an exponent.
    const double values[] = {
        0,       -0.0,   0.1 + 0.2,         1.0 / 3,      -2.5,    1e-5, 123456789012345678.0,
        6.02e23, 1e-320, 999999999999999.0, 117.0 / 1000, -1.25e-7};
    for (const QChar mark : {QLatin1Char('.'), QLatin1Char(',')}) {
        Grid g(2, static_cast<int>(std::size(values)));
        for (int c = 0; c < g.Cols(); ++c) g.setNumber(1, c, values[c], mark);
        QString buffer;
        for (int c = 0; c < g.Cols(); ++c) {
            const QString text = format_number(values[c], mark);
            EXPECT_EQ(g.TextMatrix(1, c), text) << values[c];
            EXPECT_EQ(g.TextView(1, c, buffer), text) << values[c];
            QString comma_free = text;
            comma_free.replace(QLatin1Char(','), QLatin1Char('.'));
            // Number gives the value of the written text rather than the stored double, so 0.1 +
            // 0.2 reads back as its formatted text parses.
            EXPECT_EQ(g.Number(1, c), *parse_number(comma_free)) << values[c];
        }
    }
}

// A figure cell gives its number and mark to writers that write the text themselves; a cell of
// text, a figure of another mark and a non-finite value, which are held as text, give none.
TEST(GridNumbers, FiguresGiveTheirNumberAndMark) {
    Grid g(2, 5);
    g.setNumber(1, 0, 0.1 + 0.2, QLatin1Char(','));
    g.setNumber(1, 1, 2.5, QLatin1Char('.'));
    g.setNumber(1, 2, std::numeric_limits<double>::infinity(), QLatin1Char(','));
    g.setTextMatrix(1, 3, QStringLiteral("2,5"));
    const std::optional<Grid::Figure> figure = g.FigureAt(1, 0);
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->value, 0.1 + 0.2);
    EXPECT_EQ(figure->decimal_separator, QLatin1Char(','));
    // Column 1 holds a figure with a dot, column 2 infinity, column 3 text and column 4 nothing;
    // none of them yields a figure.
    for (int c = 1; c < g.Cols(); ++c) EXPECT_FALSE(g.FigureAt(1, c)) << c;
    EXPECT_THROW(g.FigureAt(2, 0), std::out_of_range);
}

TEST(GridNumbers, OtherMarksAndNonFiniteValuesKeepTheirText) {
    Grid g(2, 4);
    g.setNumber(1, 0, 2.5, QLatin1Char(','));
    g.setNumber(1, 1, 3.5, QLatin1Char('.'));
    g.setNumber(1, 2, std::numeric_limits<double>::infinity());
    g.setNumber(1, 3, std::nan(""));
    EXPECT_EQ(test::row_cells(g, 1), (QStringList{"2,5", "3.5", "Infinity", "NaN"}));
    EXPECT_EQ(g.Number(1, 0), 2.5);
    EXPECT_EQ(g.Number(1, 1), 3.5);
    // Infinity is kept as its text, and Number reads that cell as 0.
    EXPECT_EQ(g.Number(1, 2), 0);
    g.Clear();
    g.setNumber(1, 0, 3.5, QLatin1Char('.'));
    // After Clear the cell takes a dot figure as "3.5".
    EXPECT_EQ(g.TextMatrix(1, 0), "3.5");
}

// Texts of every length and alphabet, overwritten many times over, read back unchanged.
TEST(GridTexts, KeepEveryTextThroughOverwritesAndResizes) {
    const QStringList texts{"",
                            "a",
                            "123456",
                            "1234567",
                            QString::fromUtf8("\u00e9t\u00e9"),
                            QString::fromUtf8("CO\u2082"),
                            QString(40, QLatin1Char('x')),
                            QString(70000, QLatin1Char('y'))};
    // Each round writes texts[(round + r * 3 + c) % 8] to each cell, so the 200 rounds overwrite
    // each cell with texts of different lengths.
    Grid g(3, 3);
    for (int round = 0; round < 200; ++round)
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                g.setTextMatrix(r, c, texts[(round + r * 3 + c) % texts.size()]);
    QString buffer;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The last round is 199; cell (0, 2), for example, expects texts[201 % 8], which is
            // "a".
            const QString& expected = texts[(199 + r * 3 + c) % texts.size()];
            EXPECT_EQ(g.TextMatrix(r, c), expected);
            EXPECT_EQ(g.TextView(r, c, buffer), expected);
        }
    g.setCols(5);
    g.setRows(1);
    g.setRows(3);
    EXPECT_EQ(g.TextMatrix(0, 2), texts[(199 + 2) % texts.size()]);
    EXPECT_EQ(g.TextMatrix(2, 2), "");
    // Changing the grid after the copy leaves the copy's cell as it was.
    const Grid copy = g;
    g.setTextMatrix(0, 2, QStringLiteral("changed"));
    EXPECT_EQ(copy.TextMatrix(0, 2), texts[(199 + 2) % texts.size()]);
}

// A grid of many thousand rows, grown a row at a time as the engine does, then sorted.
TEST(GridTexts, LongGridsGrowAndSortRowsWhole) {
    Grid g(1, 3);
    const int rows = 5000;
    for (int r = 1; r <= rows; ++r) {
        g.setRows(r + 1);
        // 7919 and 5000 share no factor, so r from 1 to 5000 gives every key from 0 to 4999
        // exactly once, in scrambled order.
        const int key = (r * 7919) % rows;
        g.setNumber(r, 0, key * 0.5);
        g.setTextMatrix(r, 1, QStringLiteral("row %1 of a long grid").arg(r));
        g.setTextMatrix(r, 2, QString::number(r));
    }
    g.setCols(4);
    g.setCol(0);
    g.Sort(Grid::SortNumericDescending);
    for (int r = 1; r <= rows; ++r) {
        const int from = g.TextMatrix(r, 2).toInt();
        // Sorted descending, row r holds key 5000 - r; row 1 holds 4999, that is 2499.5.
        EXPECT_EQ(g.Number(r, 0), (rows - r) * 0.5);
        EXPECT_EQ(g.TextMatrix(r, 1), QStringLiteral("row %1 of a long grid").arg(from));
        // The fourth column, added before the sort, stays empty in every row.
        EXPECT_EQ(g.TextMatrix(r, 3), "");
    }
}

// Texts repeated down a column are held once; every cell still reads and changes as its own,
// through overwrites that compact the text area, sorts and resizes. Checked against a plain
// list of every cell's text.
TEST(GridTexts, RepeatedTextsStayTheirCellsOwn) {
    const int rows = 3000;
    Grid g(rows, 3);
    // A plain copy of every cell's text; put writes both, and check compares them cell by cell.
    QList<QStringList> expected(rows, QStringList(3));
    const auto put = [&](int r, int c, const QString& text) {
        g.setTextMatrix(r, c, text);
        expected[r][c] = text;
    };
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                ASSERT_EQ(g.TextMatrix(r, c), expected[r][c]) << "row " << r << ", column " << c;
    };
    for (int r = 0; r < rows; ++r) {
        put(r, 0, QStringLiteral("the same parent on every row"));
        // Rows r, r + 1 and r + 2 with r a multiple of 3 share one key text.
        put(r, 1, QStringLiteral("-%1-%2-key of three rows-").arg(r / 3).arg(r / 3 * 7));
        put(r, 2, QString::number(rows - r));
    }
    check("written");
    // Overwriting some shared cells leaves the others; rewriting the rest many times over
    // compacts the area while shared texts are in it.
    for (int r = 0; r < rows; r += 2) put(r, 0, QStringLiteral("another parent, row %1").arg(r));
    check("overwritten");
    for (int round = 0; round < 20; ++round)
        for (int r = 1; r < rows; r += 2)
            put(r, 1, QStringLiteral("key %1 written in round %2").arg(r).arg(round));
    check("compacted");
    g.setCol(2);
    g.Sort(Grid::SortNumericAscending);
    // Column 2 holds rows - r, so a stable sort of the expected rows below the header mirrors the
    // grid's ascending sort.
    std::stable_sort(
        expected.begin() + 1, expected.end(),
        [](const QStringList& a, const QStringList& b) { return a[2].toInt() < b[2].toInt(); });
    check("sorted");
    g.setRows(10);
    expected.resize(10);
    // Row 9 takes the text already in row 8's column 0, writing a repeated text after the shrink.
    put(9, 0, expected[8][0]);
    check("shrunk");
}

// The sort reads a figure as its text reads: 0.1 + 0.2 is "0.3" and ties with the text "0.3".
TEST(GridNumbers, SortByTheValueAsWritten) {
    Grid g = grid_of({{"key", "name"}, {"0.3", "text"}, {"", "figure"}, {"0.2", "less"}});
    // The empty key of row 2 becomes a figure that formats as "0.3".
    g.setNumber(2, 0, 0.1 + 0.2);
    g.setCol(0);
    g.Sort(Grid::SortNumericAscending);
    // "less" (0.2) comes first; the text "0.3" and the figure tie and keep their order.
    EXPECT_EQ(column(g, 1), (QStringList{"name", "less", "text", "figure"}));
}

TEST(GridFonts, FollowTheirCellThroughSortAndResize) {
    Grid g = grid_of({{"h", "k"}, {"a", "2"}, {"b", "1"}});
    g.setRow(1);
    g.setCol(0);
    g.setCellFontName(QStringLiteral("Arial"));
    g.setCellFontSize(9.75);
    g.setCol(1);
    // Keys 2 and 1 swap rows a and b, so the font set on "a" at row 1 must now be found at row 2.
    g.Sort(Grid::SortNumericAscending);
    g.setRow(2);
    g.setCol(0);
    EXPECT_EQ(g.CellFontName(), "Arial");
    EXPECT_EQ(g.CellFontSize(), 9.75);
    g.setRow(1);
    EXPECT_EQ(g.CellFontName(), "");
    g.setRows(2);
    // Shrinking to two rows and growing back gives row 2 a fresh cell with no font.
    g.setRows(3);
    g.setRow(2);
    EXPECT_EQ(g.CellFontName(), "");
    g.setCellFontSize(8);
    g.Clear();
    // Clear resets the font size of the current cell to 0.
    EXPECT_EQ(g.CellFontSize(), 0);
}

TEST(Grid, CurrentCellFollowsShrinking) {
    Grid g(5, 3);
    g.setRow(4);
    g.setCol(2);
    g.setRows(2);
    g.setCols(1);
    // Shrinking pulls the current cell to the last remaining row and column.
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_THROW(g.setRow(2), std::out_of_range);
}

}  // namespace
}  // namespace kestran
