#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "grid.h"
#include "grid_exchange.h"
#include "xlsx_reader.h"

namespace kestran {

// A proforma workbook that could not be written: the message names the file and the reason.
class ProformaError : public std::runtime_error {
  public:
    ProformaError(const QString& message, const QString& reason)
        : std::runtime_error(message.toStdString()), reason_(reason) {}
    // The reason alone, without the file's name.
    const QString& reason() const { return reason_; }

  private:
    QString reason_;
};

// Writes the data grid into the first sheet of a new workbook at `path`, grid cell (r, c) in
// sheet cell (r + 1, c + 1): the values of data cells below the header row as numbers, every
// other cell (headers, modifier cells, empty cells) as text; a zero the calculation wrote into an
// empty cell is left empty, as saving leaves it, so that taking the proforma back types nothing
// the user did not. Saved as `save_workbook` saves, so
// a failed write leaves any earlier file at `path` as it was. Throws ProformaError.
void write_proforma(const QString& path, const Grid& data, const Grid& ids, QChar separator);

// Whether the sheet's modifier columns (no id in row 0 of `ids`) hold exactly the grid's texts,
// header row included, letter case counting; an absent sheet cell reads as empty text.
bool proforma_matches(const Grid& data, const Grid& ids, const SheetCells& sheet);

// Takes every grid cell's text from the sheet (sheet cells beyond the grid are ignored). A value
// for a data cell below the header row is read as typing reads it (`entered_value`, the
// machine's decimal mark `decimal_separator`; the sheet's number cells come in that form) and the
// cell keeps it without group separators. Any such value the cell may not hold refuses the
// whole import: nothing changes and every such cell is returned, in row order.
std::vector<RefusedCell> take_proforma(Grid& data, const Grid& ids, const SheetCells& sheet,
                                       QChar decimal_separator);

}  // namespace kestran
