/*
 * Sends the policy data grid out as a workbook and takes it back. `write_proforma` writes every
 * cell, storing entries in editable data columns as numbers where they parse and everything else
 * as text. `proforma_matches` checks that the fixed columns of a returned sheet still match the
 * grid. `take_proforma` then reads it back into the grid. Sheet cells count from 1 and grid cells
 * from 0.
 */
#include "proforma_workbook.h"

#include "number_text.h"
#include "policy_project.h"
#include "workbook_save.h"

namespace kestran {

namespace {

// The sheet writer gives up past these, which no data grid reaches.
constexpr int kSheetRowLimit = 1'048'576;
constexpr int kSheetColLimit = 16'384;

}  // namespace

void write_proforma(const QString& path, const Grid& data, const Grid& ids, QChar separator) {
    // An oversized grid is refused before any sheet is written. The error carries the path in full
    // and a shorter reason.
    if (data.Rows() > kSheetRowLimit || data.Cols() > kSheetColLimit)
        throw ProformaError(QStringLiteral("The data grid is too large for \"%1\".").arg(path),
                            QStringLiteral("the data grid is too large for a workbook"));
    const QString problem = save_workbook(path, [&](lxw_worksheet* sheet) -> QString {
        for (int r = 0; r < data.Rows(); ++r) {
            for (int c = 0; c < data.Cols(); ++c) {
                const QString text = given_value_text(data, r, c);
                const auto row = static_cast<lxw_row_t>(r);
                const auto col = static_cast<lxw_col_t>(c);
                std::optional<double> value;
                // Only data rows of editable columns become numbers. The user's separator is tried
                // first, then '.', so with ',' both "1,5" and "1.5" give 1.5. Text that parses
                // neither way is written as a string, and empty cells are left unwritten.
                if (r > 0 && !text.isEmpty() && data_cell_editable(ids, c)) {
                    value = parse_number(text, separator);
                    if (!value) value = parse_number(text, QLatin1Char('.'));
                }
                if (value)
                    worksheet_write_number(sheet, row, col, *value, nullptr);
                else if (!text.isEmpty())
                    worksheet_write_string(sheet, row, col, text.toUtf8().constData(), nullptr);
            }
        }
        return {};
    });
    if (!problem.isEmpty())
        throw ProformaError(QStringLiteral("\"%1\" cannot be written: %2").arg(path, problem),
                            problem);
}

// Compares only the columns without an id, header row included. For example, grid cell (0,0) is
// checked against sheet cell (1,1).
bool proforma_matches(const Grid& data, const Grid& ids, const SheetCells& sheet) {
    for (int c = 0; c < data.Cols(); ++c) {
        if (data_cell_editable(ids, c)) continue;
        for (int r = 0; r < data.Rows(); ++r)
            if (sheet.text(r + 1, c + 1) != data.TextMatrix(r, c)) return false;
    }
    return true;
}

std::vector<RefusedCell> take_proforma(Grid& data, const Grid& ids, const SheetCells& sheet,
                                       QChar decimal_separator) {
    std::vector<QString> taken;
    taken.reserve(static_cast<std::size_t>(data.Rows()) * static_cast<std::size_t>(data.Cols()));
    std::vector<RefusedCell> refused;
    for (int r = 0; r < data.Rows(); ++r)
        for (int c = 0; c < data.Cols(); ++c) {
            QString text = sheet.text(r + 1, c + 1);
            if (r > 0 && data_cell_editable(ids, c)) {
                // A number cell holds a figure, which the reader wrote as the grid writes one
                // ("1E-05" among them); a text cell is read as typing reads it.
                EnteredValue entered = sheet.number_cells.count({r + 1, c + 1})
                                           ? EnteredValue{data_value_of(text), text}
                                           : entered_value(text, decimal_separator);
                // Empty and numeric entries are kept in the grid's own form. Any other kind is
                // refused, with its cell, text and separator.
                if (entered.value == DataValue::Empty || entered.value == DataValue::Number)
                    text = kept_value_text(entered.text);
                else
                    refused.push_back({r, c, text, entered.value, decimal_separator});
            }
            taken.push_back(std::move(text));
        }
    // A single refused cell leaves the grid untouched: every cell was gathered first, so the grid
    // is written whole or not at all.
    if (!refused.empty()) return refused;
    auto next = taken.begin();
    // `taken` was filled in the same row-major order, so the iterator lines up with each cell.
    for (int r = 0; r < data.Rows(); ++r)
        for (int c = 0; c < data.Cols(); ++c) data.setTextMatrix(r, c, *next++);
    return refused;
}

}  // namespace kestran
