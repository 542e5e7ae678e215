#pragma once

#include <QString>
#include <vector>

namespace kestran {

// A table of text cells with the semantics of the classic flex grid, used as working memory by
// the engine and as the data behind visible grids. Row 0 is the header row; sorting leaves it
// in place. Sizes are changed by setting Rows/Cols, which keeps the cells that remain.
class Grid {
  public:
    static constexpr int SortNumericAscending = 3;
    static constexpr int SortNumericDescending = 4;

    Grid(int rows = 1, int cols = 1);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void setRows(int rows);
    void setCols(int cols);

    // Current cell.
    int Row() const { return row_; }
    int Col() const { return col_; }
    void setRow(int row);
    void setCol(int col);
    const QString& Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    const QString& TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text);

    // Empties every cell; the size stays.
    void Clear();

    // Sorts the rows below the header by the current column, read as numbers (text that is no
    // number counts as 0). Rows with equal keys keep their order.
    void Sort(int how);

  private:
    void check_cell(int row, int col) const;

    int rows_;
    int cols_;
    int row_ = 0;
    int col_ = 0;
    std::vector<QString> cells_;  // row-major, rows_ x cols_
};

}  // namespace kestran
