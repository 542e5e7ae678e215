#include "result_cells.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "number_text.h"

namespace kestran {

double cell_number(QStringView text, QChar decimal_separator) {
    const std::optional<double> value = parse_number(text, decimal_separator);
    if (!value)
        throw std::invalid_argument("not a number: \"" + text.toString().toStdString() + "\"");
    return *value;
}

float cell_id(QStringView text, QChar decimal_separator) {
    const double value = cell_number(text, decimal_separator);
    if (!(std::fabs(value) <= std::numeric_limits<float>::max()))
        throw std::invalid_argument("not an ID: \"" + text.toString().toStdString() + "\"");
    return static_cast<float>(value);
}

long long cell_whole_id(QStringView text, QChar decimal_separator) {
    // IDs are mostly a few plain digits, held exactly as single-precision numbers: they are read
    // straight, as the full reading would give them, for every record of a search.
    if (const qsizetype digits = text.size() - (text.startsWith(QLatin1Char('-')) ? 1 : 0);
        digits >= 1 && digits <= 7) {
        long long id = 0;
        bool plain = true;
        for (const QChar c : text.last(digits)) {
            plain = plain && c >= QLatin1Char('0') && c <= QLatin1Char('9');
            id = id * 10 + (c.unicode() - '0');
        }
        if (plain) return digits == text.size() ? id : -id;
    }
    const std::optional<long long> id = rounded_whole(cell_id(text, decimal_separator));
    if (!id) throw std::invalid_argument("not an ID: \"" + text.toString().toStdString() + "\"");
    return *id;
}

void zero_if_empty(Grid& grid, int row, int col, QString& buffer) {
    if (grid.TextView(row, col, buffer).isEmpty())
        grid.setTextMatrix(row, col, QStringLiteral("0"));
}

void zero_if_empty(Grid& grid, int row, int col) {
    if (grid.TextMatrix(row, col).isEmpty()) grid.setTextMatrix(row, col, QStringLiteral("0"));
}

double zeroed_cell_number(Grid& grid, int row, int col, QChar decimal_separator) {
    QString buffer;
    zero_if_empty(grid, row, col, buffer);
    return cell_value(grid, row, col, decimal_separator, buffer).value_or(0.0);
}

std::optional<double> cell_value(const Grid& grid, int row, int col, QChar decimal_separator,
                                 QString& buffer) {
    if (const std::optional<Grid::Figure> figure = grid.FigureAt(row, col);
        figure && figure->decimal_separator == decimal_separator)
        return value_as_written(figure->value);
    return parse_number(grid.TextView(row, col, buffer), decimal_separator);
}

void copy_cell(const Grid& source, int source_row, int source_col, Grid& target, int row, int col) {
    if (const std::optional<Grid::Figure> figure = source.FigureAt(source_row, source_col))
        target.setNumber(row, col, figure->value, figure->decimal_separator);
    else
        target.setTextMatrix(row, col, source.TextMatrix(source_row, source_col));
}

void round_cell(Grid& grid, int row, int col, int decimals, QChar decimal_separator) {
    zero_if_empty(grid, row, col);
    const double value = cell_number(grid.TextMatrix(row, col), decimal_separator);
    grid.setTextMatrix(row, col,
                       format_number(round_half_even(value, decimals), decimal_separator));
}

}  // namespace kestran
