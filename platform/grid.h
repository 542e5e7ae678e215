#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kestran {

// A table of text cells with the semantics of the classic flex grid, used as working memory by
// the engine and as the data behind visible grids. Row 0 is the header row; sorting leaves it
// in place. Sizes are changed by setting Rows/Cols, which keeps the cells that remain.
//
// The engine's grids run to hundreds of thousands of cells, so a cell takes 8 bytes: a short
// text in the cell itself, a longer one in the grid's text area, a figure as the number, written
// out only when its text is read.
class Grid {
  public:
    static constexpr int SortGenericAscending = 1;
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
    QString Text() const { return TextMatrix(row_, col_); }
    void setText(const QString& text) { setTextMatrix(row_, col_, text); }

    // Font of the current cell; the empty name and size 0 while the cell uses the grid's font.
    QString CellFontName() const;
    void setCellFontName(const QString& name);
    double CellFontSize() const;
    void setCellFontSize(double size);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString& text) {
        setTextMatrix(row, col, QStringView(text));
    }
    void setTextMatrix(int row, int col, QStringView text);

    // A figure: the cell's text is then format_number(value, decimal_separator).
    void setNumber(int row, int col, double value, QChar decimal_separator = QLatin1Char('.'));
    // The cell read as a number, as the numeric sort reads it: either decimal mark, and 0 for
    // text that is no number.
    double Number(int row, int col) const;
    // The number a figure cell holds and the mark its text is written with; nothing for a cell
    // of text. Bulk writers write the text themselves, straight into their own form.
    struct Figure {
        double value;
        QChar decimal_separator;
    };
    std::optional<Figure> FigureAt(int row, int col) const;
    // The cell's text without a copy for long texts; short texts and figures are written into
    // `buffer`. The view holds until the grid or the buffer changes.
    QStringView TextView(int row, int col, QString& buffer) const;

    // Empties every cell and drops the cell fonts; the size stays.
    void Clear();

    // Sorts the rows below the header by the current column, read as numbers (text that is no
    // number counts as 0). Rows with equal keys keep their order.
    void Sort(int how);

    // The generic ascending sort over a selected block: rows first_row..last_row (both within
    // the data rows) are reordered by the columns first_col..last_col, left to right. Two cells
    // compare as numbers when both hold numbers, else in alphabetical order without regard to
    // letter case (`compare_alphabetically_ignoring_case`). Rows with equal keys keep their order.
    void SortBlock(int first_row, int last_row, int first_col, int last_col);

  private:
    using Cell = std::uint64_t;
    struct CellFont {
        QString name;
        double size = 0;
    };

    void check_cell(int row, int col) const;
    // Moves the row order[i] to row i for every row; order holds each row once.
    void reorder_rows(const std::vector<int>& order);
    Cell& cell(int row, int col);
    Cell cell(int row, int col) const;
    void set_cell(int row, int col, Cell value);
    Cell long_text_cell(QStringView text);
    QStringView long_text(Cell cell) const;
    void release(Cell cell);
    void compact_text_area();
    void drop_fonts_outside();
    void store_current_font(const CellFont& font);
    CellFont current_font() const;

    int rows_;
    int cols_;
    int row_ = 0;
    int col_ = 0;
    // Rows in chunks of a fixed count, so growing a long grid never moves the rows it has.
    std::vector<std::vector<Cell>> chunks_;
    // Long texts: a two-unit length, then the text; chunks never reallocate once filled.
    std::vector<std::vector<char16_t>> text_area_;
    std::size_t text_area_used_ = 0;
    std::size_t text_area_unused_ = 0;  // left by texts that were overwritten
    // The decimal mark of the figures held as numbers; set by the first one stored.
    QChar number_separator_;
    std::map<std::pair<int, int>, CellFont> fonts_;
};

}  // namespace kestran
