#include "grid.h"

#include <algorithm>
#include <stdexcept>

#include "number_text.h"

namespace kestran {
namespace {

// Cells hold numbers written with either decimal mark (the locale's, or "." from scripts and
// files); they never hold group separators, so both marks can be read as the decimal point.
double cell_number(const QString& text) {
    QString t = text;
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return parse_number(t).value_or(0.0);
}

}  // namespace

Grid::Grid(int rows, int cols) : rows_(rows), cols_(cols) {
    if (rows < 0 || cols < 0) throw std::out_of_range("Grid: negative size");
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols));
}

void Grid::setRows(int rows) {
    if (rows < 0) throw std::out_of_range("Grid: negative row count");
    cells_.resize(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols_));
    rows_ = rows;
    row_ = std::min(row_, std::max(rows_ - 1, 0));
}

void Grid::setCols(int cols) {
    if (cols < 0) throw std::out_of_range("Grid: negative column count");
    std::vector<QString> cells(static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols));
    const int keep = std::min(cols, cols_);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < keep; ++c)
            cells[static_cast<std::size_t>(r * cols + c)] =
                std::move(cells_[static_cast<std::size_t>(r * cols_ + c)]);
    cells_ = std::move(cells);
    cols_ = cols;
    col_ = std::min(col_, std::max(cols_ - 1, 0));
}

void Grid::setRow(int row) {
    if (row < 0 || row >= rows_) throw std::out_of_range("Grid: row out of range");
    row_ = row;
}

void Grid::setCol(int col) {
    if (col < 0 || col >= cols_) throw std::out_of_range("Grid: column out of range");
    col_ = col;
}

void Grid::check_cell(int row, int col) const {
    if (row < 0 || row >= rows_ || col < 0 || col >= cols_)
        throw std::out_of_range("Grid: cell (" + std::to_string(row) + ", " + std::to_string(col) +
                                ") outside the grid");
}

const QString& Grid::TextMatrix(int row, int col) const {
    check_cell(row, col);
    return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

void Grid::setTextMatrix(int row, int col, const QString& text) {
    check_cell(row, col);
    cells_[static_cast<std::size_t>(row * cols_ + col)] = text;
}

void Grid::Clear() {
    for (QString& cell : cells_) cell.clear();
}

void Grid::Sort(int how) {
    if (how != SortNumericAscending && how != SortNumericDescending)
        throw std::invalid_argument("Grid: unsupported sort setting");
    if (rows_ <= 2 || cols_ == 0) return;
    struct Keyed {
        double key;
        int row;
    };
    std::vector<Keyed> order;
    order.reserve(static_cast<std::size_t>(rows_ - 1));
    for (int r = 1; r < rows_; ++r) order.push_back({cell_number(TextMatrix(r, col_)), r});
    if (how == SortNumericAscending)
        std::stable_sort(order.begin(), order.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    else
        std::stable_sort(order.begin(), order.end(),
                         [](const Keyed& a, const Keyed& b) { return a.key > b.key; });
    std::vector<QString> sorted(cells_.begin(), cells_.begin() + cols_);
    sorted.reserve(cells_.size());
    for (const Keyed& k : order)
        for (int c = 0; c < cols_; ++c)
            sorted.push_back(std::move(cells_[static_cast<std::size_t>(k.row * cols_ + c)]));
    cells_ = std::move(sorted);
}

}  // namespace kestran
