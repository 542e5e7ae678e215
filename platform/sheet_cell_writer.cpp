#include "sheet_cell_writer.h"

#include "number_text.h"

namespace kestran {

lxw_error write_sheet_cell(lxw_worksheet* sheet, int row, int col, const QString& text,
                           QChar decimal_separator) {
    if (text.isEmpty()) return LXW_NO_ERROR;
    const auto r = static_cast<lxw_row_t>(row);
    const auto c = static_cast<lxw_col_t>(col);
    // "0.10" or " 4" would not read back as typed from a number cell, so they stay text.
    if (const std::optional<double> number = parse_number(text, decimal_separator);
        number && format_number(*number, decimal_separator) == text)
        return worksheet_write_number(sheet, r, c, *number, nullptr);
    return worksheet_write_string(sheet, r, c, text.toUtf8().constData(), nullptr);
}

}  // namespace kestran
