#pragma once

#include <QString>
#include <map>
#include <stdexcept>
#include <utility>

namespace kestran {

// A workbook that cannot be read: the message names the file and the reason.
class XlsxError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The cells of a sheet as texts, by (row, column) counted from 1; cells without a value are
// absent.
struct SheetCells {
    std::map<std::pair<int, int>, QString> cells;
    QString text(int row, int col) const {
        const auto found = cells.find({row, col});
        return found == cells.end() ? QString() : found->second;
    }
};

// Reads the first sheet of an .xlsx workbook (found through workbook.xml and its relationships)
// as the texts its cells show to a program: strings (shared, inline or rich text, phonetic runs
// left out, "_xHHHH_" escapes decoded), numbers as `format_number` writes them with the given
// decimal mark (dates as their serial numbers), booleans as "True" or "False". Cells are placed
// by their reference, or after the cell before them when they carry none. Entries, cells and
// positions are bounded, so a crafted file cannot take unbounded memory. Throws XlsxError.
SheetCells read_first_sheet(const QString& path, QChar decimal_separator);

}  // namespace kestran
