#pragma once

#include <QString>
#include <vector>

#include "grid.h"

namespace kestran {

// What a data cell's text holds for the calculation, read with the user's separator or ".":
// nothing, a number, a number beyond the range the calculation can hold (it would count as
// nothing), or no number.
enum class DataValue { Empty, Number, OutOfRange, NotANumber };
DataValue data_value_of(QStringView text, QChar separator);

// A value a data cell cannot take, by its place in the grid.
struct RefusedCell {
    int row = 0;
    int col = 0;
    QString text;
    bool out_of_range = false;  // a number, but beyond the range the calculation holds
};

// The data cells below the header row, in row order, that hold a number beyond the range.
std::vector<RefusedCell> out_of_range_cells(const Grid& data, const Grid& ids, QChar separator);

// Says in words that a cell's value is beyond the range, naming its data item (the column's
// title in `data`) and row; a long value is shown by its first digits and its length.
QString out_of_range_text(const Grid& data, const RefusedCell& cell);

}  // namespace kestran
