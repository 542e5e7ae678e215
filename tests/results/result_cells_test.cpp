#include "result_cells.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kestran {
namespace {

TEST(ResultCells, IdsBeyondTheRangeOfTheirFormAreNoIds) {
    const QChar dot = QLatin1Char('.');
    EXPECT_EQ(cell_whole_id(QStringLiteral("42"), dot), 42);
    EXPECT_EQ(cell_whole_id(QStringLiteral("2.5"), dot), 2);
    for (const char* text : {"1e30", "-1e30", "1e300", "1e39"})
        EXPECT_THROW(cell_whole_id(QString::fromLatin1(text), dot), std::invalid_argument) << text;
    EXPECT_THROW(cell_id(QStringLiteral("1e300"), dot), std::invalid_argument);
    EXPECT_EQ(cell_id(QStringLiteral("1e30"), dot), 1e30f);
}

// Plain digits are read straight; every other form of an ID goes the full way, which rounds
// through single precision.
TEST(ResultCells, WholeIdsReadAsTheFullReadingGivesThem) {
    const QChar comma = QLatin1Char(',');
    const struct {
        const char* text;
        long long id;
    } cases[] = {{"0", 0},
                 {"-0", 0},
                 {"007", 7},
                 {"1234567", 1234567},
                 {"-1234567", -1234567},
                 {"16777217", 16777216},
                 {"-99999999", -100000000},
                 {" 42 ", 42},
                 {"3,5", 4},
                 {"4,5", 4},
                 {"+12", 12}};
    for (const auto& c : cases)
        EXPECT_EQ(cell_whole_id(QString::fromLatin1(c.text), comma), c.id) << c.text;
    for (const char* text : {"", "-", "12a", "1-2", "--1", "3.5"})
        EXPECT_THROW(cell_whole_id(QString::fromLatin1(text), comma), std::invalid_argument)
            << text;
}

// A cell reads as its text reads with the given mark, figures of that mark without their text
// written out; a copy keeps a figure a figure.
TEST(ResultCells, CellsReadAndCopyAsTheirText) {
    const QChar dot = QLatin1Char('.');
    const QChar comma = QLatin1Char(',');
    Grid grid(2, 5);
    grid.setNumber(1, 0, 0.1 + 0.2, comma);
    grid.setTextMatrix(1, 1, QStringLiteral("2,5"));
    grid.setTextMatrix(1, 2, QStringLiteral("n/a"));
    grid.setNumber(1, 3, 25, comma);
    QString buffer;
    EXPECT_EQ(cell_value(grid, 1, 0, comma, buffer), 0.3);
    EXPECT_EQ(cell_value(grid, 1, 0, dot, buffer), std::nullopt);
    EXPECT_EQ(cell_value(grid, 1, 1, comma, buffer), 2.5);
    EXPECT_EQ(cell_value(grid, 1, 2, comma, buffer), std::nullopt);
    EXPECT_EQ(cell_value(grid, 1, 3, dot, buffer), 25.0);
    EXPECT_EQ(cell_value(grid, 1, 4, comma, buffer), std::nullopt);

    Grid copy(2, 4);
    for (int c = 0; c < 4; ++c) copy_cell(grid, 1, c, copy, 1, c);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(copy.TextMatrix(1, c), grid.TextMatrix(1, c)) << c;
    ASSERT_TRUE(copy.FigureAt(1, 0));
    EXPECT_EQ(copy.FigureAt(1, 0)->value, 0.1 + 0.2);
    EXPECT_FALSE(copy.FigureAt(1, 1));
}

}  // namespace
}  // namespace kestran
