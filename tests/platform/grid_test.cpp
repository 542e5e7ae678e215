#include "grid.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

QStringList column(const Grid& g, int col) {
    QStringList out;
    for (int r = 0; r < g.Rows(); ++r) out << g.TextMatrix(r, col);
    return out;
}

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
    g.setCol(1);
    g.Sort(Grid::SortNumericAscending);
    EXPECT_EQ(column(g, 0), (QStringList{"Name", "c", "e", "f", "b", "d", "a"}));
    g.Sort(Grid::SortNumericDescending);
    EXPECT_EQ(column(g, 0), (QStringList{"Name", "a", "b", "d", "e", "f", "c"}));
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
    EXPECT_EQ(g.Text(), "a");
    g.Clear();
    EXPECT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.TextMatrix(1, 0), "");
}

TEST(Grid, CurrentCellFollowsShrinking) {
    Grid g(5, 3);
    g.setRow(4);
    g.setCol(2);
    g.setRows(2);
    g.setCols(1);
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_THROW(g.setRow(2), std::out_of_range);
}

}  // namespace
}  // namespace kestran
