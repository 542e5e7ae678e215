#include "plain_grid_table.h"

#include "table_format.h"

namespace kestran {

void write_plain_grid_table(PageWriter& page, const Grid& grid, int size) {
    page.line(QStringLiteral(
        "<table border=1 cellpadding=3 cellspacing=0 width=100% bordercolor=#808080>"));
    for (int row = 0; row < grid.Rows(); ++row) {
        page.line(QStringLiteral("<tr>"));
        for (int col = 0; col < grid.Cols(); ++col)
            page.line(cell_line(stored_cell_html(grid.TextMatrix(row, col)), size, row == 0));
        page.line(QStringLiteral("</tr>"));
    }
    write_table_end(page);
}

}  // namespace kestran
