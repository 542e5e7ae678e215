#pragma once

#include <QString>
#include <vector>

#include "grid.h"

namespace kestran {

// What a data cell's text holds for the calculation, read as the calculation reads it (either
// decimal mark): nothing, a number of zero or more, or a text the calculation cannot take: a
// negative number, a number beyond the range it can hold, or no number at all. This is the one
// check of a data value, whether typed, pasted, dropped, imported or read from a project file.
enum class DataValue { Empty, Number, Negative, OutOfRange, NotANumber };
DataValue data_value_of(QStringView text);

// Whether a data cell below the header row may hold `text`: empty, or a number of zero or more
// within the calculation's range.
bool is_data_value(QStringView text);

// A value a data cell cannot take, by its place in the grid, and why.
struct RefusedCell {
    int row = 0;
    int col = 0;
    QString text;
    DataValue value = DataValue::NotANumber;
};

// The data cells below the header row, in row order, whose values the calculation cannot take.
std::vector<RefusedCell> refused_cells(const Grid& data, const Grid& ids);

// Says in words why a cell's value cannot be taken, naming its data item (the column's title in
// `data`), its row and its circumstance (the titles and classes of the modifier columns, which
// have no id in `ids`); a long value is shown by its first digits and its length.
QString refused_value_text(const Grid& data, const Grid& ids, const RefusedCell& cell);

// The same for the first of `cells`, followed by how many there are when more than one.
QString refused_values_text(const Grid& data, const Grid& ids,
                            const std::vector<RefusedCell>& cells);

}  // namespace kestran
