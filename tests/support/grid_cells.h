#pragma once

#include <QStringList>

#include "grid.h"

namespace kestran::test {

// The texts of one grid row, for comparing whole rows in tests.
inline QStringList row_cells(const Grid& grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid.Cols(); ++c) cells << grid.TextMatrix(row, c);
    return cells;
}

// Every cell of a grid, row by row, for comparing whole grids in tests.
inline QStringList grid_cells(const Grid& grid) {
    QStringList cells;
    for (int r = 0; r < grid.Rows(); ++r) cells << row_cells(grid, r);
    return cells;
}

}  // namespace kestran::test
