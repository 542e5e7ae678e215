#include "policy_tables.h"

#include "cell_formatters.h"
#include "page_escape.h"
#include "table_format.h"

namespace kestran {

void write_policy_scenario_table(PageWriter& page, const Grid& grid, int size) {
    write_grid_rows(
        page, grid, size, every_index(grid.Rows()), every_index(grid.Cols()),
        [](int row) { return row == 0; },
        [&](int row, int col) {
            const QString& text = grid.TextMatrix(row, col);
            return col == 3 ? format_cost_icons(text) : stored_cell_html(text);
        },
        1);
}

void write_policy_total_table(PageWriter& page, const Grid& grid, int size,
                              const ProgramState& state, ListModel& pairs) {
    std::vector<int> columns = every_index(grid.Cols());
    std::erase(columns, 6);
    ImpactCategoryTexts texts(state);
    write_grid_rows(
        page, grid, size, every_index(grid.Rows()), columns, [](int row) { return row == 0; },
        [&](int row, int col) {
            const QString& text = grid.TextMatrix(row, col);
            if (col == 7) return format_impact_icons(text, row == 3 ? 3 : 2, pairs, texts);
            if (col == 8) return format_quality_bar(text, state);
            return stored_cell_html(text);
        },
        1);
}

void write_policy_breakdown_table(PageWriter& page, const Grid& grid, int size,
                                  const ProgramState& state, ListModel& pairs, RowSpan rows) {
    write_table_start(page, {}, 1);
    ImpactCategoryTexts texts(state);
    int pair_counter = 0;
    const int last = rows.last(grid.Rows());
    for (int row = 0; row <= last; row = row == 0 ? std::max(rows.first, 1) : row + 1) {
        if (row > 0) ++pair_counter;
        page.line(QStringLiteral("<tr>"));
        for (int col = 0; col < grid.Cols(); ++col) {
            if (col == 7) continue;
            const QString& text = grid.TextMatrix(row, col);
            if (row > 0 && col == 0) {
                if (pair_counter == 1)
                    page.line(QStringLiteral("<td valign=top rowspan=2><font face=Verdana>") +
                              size_open(size) + stored_cell_html(text) + size_close(size) +
                              QStringLiteral("</font></td>"));
                continue;
            }
            QString html = stored_cell_html(text);
            if (row > 0 && !text.isEmpty() && col == 8)
                html = format_impact_icons(text, 2, pairs, texts);
            if (row > 0 && !text.isEmpty() && col == 9) html = format_quality_bar(text, state);
            page.line(cell_line(html, size, row == 0));
        }
        page.line(QStringLiteral("</tr>"));
        if (pair_counter == 2) pair_counter = 0;
    }
    write_table_end(page);
}

}  // namespace kestran
