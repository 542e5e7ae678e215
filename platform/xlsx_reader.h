#pragma once

#include <QString>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace kestran {

// A workbook that cannot be read: the message names the file and the reason.
class XlsxError : public std::runtime_error {
  public:
    XlsxError(const QString& message, const QString& reason)
        : std::runtime_error(message.toStdString()), reason_(reason) {}
    // The reason alone, without the file's name.
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

// The cells of a sheet as texts, by (row, column) counted from 1; cells without a value are
// absent.
struct SheetCells {
    std::map<std::pair<int, int>, QString> cells;
    // The cells that hold a number, not a text: their text is the figure the reader wrote.
    std::set<std::pair<int, int>> number_cells;
    QString text(int row, int col) const {
        const auto found = cells.find({row, col});
        return found == cells.end() ? QString() : found->second;
    }
};

// The rows and columns (from 1) of a sheet a caller reads. Cells in columns beyond them are
// checked but not kept, so what a workbook takes in memory is bounded by what its reader can use;
// the sheet's rows, which a workbook writes in ascending order, are read up to the first row
// beyond them and the row after it (which must come later still) and no further, so the time
// taken is bounded by them too. With
// `data_ends_at_empty_first_column` the data rows (from row 2) end at the first one without a value
// in column 1, and the reading stops there.
struct SheetBounds {
    int rows = 1'048'576;
    int cols = 16'384;
    bool data_ends_at_empty_first_column = false;
    // A number cell written correctly but beyond a double's range ("1e309") kept as the figure
    // it holds, with the given decimal mark, for the caller to name; otherwise such a cell
    // refuses the workbook.
    bool keep_numbers_beyond_range = false;
};

// Reads the first sheet of an .xlsx workbook (found through workbook.xml and its relationships)
// as the texts its cells show to a program: strings (shared, inline or rich text, phonetic runs
// left out, "_xHHHH_" escapes decoded), numbers as `format_number` writes them with the given
// decimal mark (dates as their serial numbers), booleans as "True" or "False". Cells are placed
// by their reference (letters and a row number, nothing else), or after the cell before them when
// they carry none. Rows must come in ascending order and no cell may be given twice, so that no
// row is passed over as absent nor a cell's value taken for another's; the first sheet's part
// must be a worksheet. Every part read must be well-formed XML up to where the reading stops,
// without a document type or entity; parts are read in chunks, texts bounded by a cell's 32,767
// characters, and only the cells within `bounds` and the shared strings they name are kept, so a
// crafted file cannot take unbounded memory. Every part of the archive, read or not, is unpacked
// to its end and checked against its stored checksum, so a damaged workbook is refused whole.
// Throws XlsxError naming the file and, for a damaged part, the part.
SheetCells read_first_sheet(const QString& path, QChar decimal_separator, SheetBounds bounds = {});

// Why the workbook at `path` is not whole, without the file's name; the empty text when it is.
// Every part of the archive is unpacked to its end and checked against its stored checksum, and
// every XML part (".xml", ".rels") must be well-formed up to the close of its root: a part a
// writer cut short is found even where the archive holds it intact.
QString workbook_damage(const QString& path);

}  // namespace kestran
