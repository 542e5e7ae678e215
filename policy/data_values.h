#pragma once

#include <QString>
#include <vector>

#include "grid.h"

namespace kestran {

// What a data cell's text holds for the calculation, read as the calculation reads it (either
// decimal mark): nothing, a number of zero or more, or a text the calculation cannot take: a
// negative number, a number beyond the range it can hold, no number at all, or a text with two
// readings (`TwoReadings`: "10,000" may be ten thousand or ten; `stored_number_readings`). A
// text with one reading ("19.0", " 5", "+5", ".5") is that number, as an earlier version kept a
// cell's text as typed. This is the one check of a data value stored in a project file or the
// grid.
// A value a user brings in may also be a number its keys could not have typed (`NotAsTyped`:
// "1e3", "+5").
enum class DataValue {
    Empty,
    Number,
    Negative,
    OutOfRange,
    NotANumber,
    Misgrouped,
    NotAsTyped,
    TwoReadings
};
DataValue data_value_of(QStringView text);

// A value a user brings into a data cell (typed, pasted, dropped, a proforma's text cell), read as
// typing reads it: with the machine's decimal mark `decimal_separator`, the other of "." and ","
// only as a group separator (`ungrouped_number_text`), so that "1,000" is a thousand or refused
// (`Misgrouped`), never one; a number the keys could not have typed ("1e3", "+5", "1 000") is
// refused too (`NotAsTyped`), not kept in a form typing never gives. Blanks around the value are
// not part of it. `text` is the value without its group separators when it may hold it, as the
// editor holds it while it is typed; the cell keeps it as `kept_value_text` writes it.
struct EnteredValue {
    DataValue value = DataValue::NotANumber;
    QString text;
};
EnteredValue entered_value(QStringView text, QChar decimal_separator);

// A value the keys could type, as a data cell keeps it: in the form the program writes numbers,
// without the 0s that open the whole digits or close the decimals, and without a decimal mark
// that nothing follows ("007,50" as "7,5", "10.000" as "10", ",5" as "0,5"), each digit that
// counts as typed. Other text comes back as it is.
QString kept_value_text(const QString& text);

// Whether a data cell below the header row may hold `text`: empty, or a number of zero or more
// within the calculation's range.
bool is_data_value(QStringView text);

// The calculation reads an empty data cell as 0 and writes that 0 into it, so that the grid shows
// what was calculated. The user never gave it: it is held as a figure, which no value typed,
// pasted, imported or read from a file is (those are text), and is therefore neither saved (the
// cell is stored empty) nor carried or kept aside by a rebuild of the grid as a typed value.
// Any value written over it is the user's own.
void write_untyped_zero(Grid& data, int row, int col);
bool is_untyped_zero(const Grid& data, int row, int col);
// What the user gave a data cell, as every carry of the grid takes it (a save, a copy to the
// clipboard or a proforma, the values kept for a rebuild): its text, or nothing for such a zero.
QString given_value_text(const Grid& data, int row, int col);

// The circumstance of a data row as its grey modifier columns describe it ("Modifier: class, ...").
QString circumstance_words(const Grid& data, const Grid& ids, int row);

// A value a data cell cannot take, by its place in the grid, and why.
struct RefusedCell {
    int row = 0;
    int col = 0;
    QString text;
    DataValue value = DataValue::NotANumber;
    QChar decimal_separator =
        QLatin1Char('.');  // the machine's, as a misplaced group mark is named
};

// The data cells below the header row, in row order, whose values the calculation cannot take.
std::vector<RefusedCell> refused_cells(const Grid& data, const Grid& ids);

// Says in words why a cell's value cannot be taken, naming its data item (the column's title in
// `data`), its row and its circumstance (the titles and classes of the modifier columns, which
// have no id in `ids`); a long value is shown by its first digits and its length.
QString refused_value_text(const Grid& data, const Grid& ids, const RefusedCell& cell);

// The same for each of the first few of `cells`, one a line, after how many there are when more
// than one.
QString refused_values_text(const Grid& data, const Grid& ids,
                            const std::vector<RefusedCell>& cells);

}  // namespace kestran
