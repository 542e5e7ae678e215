#include "table_format.h"

#include "number_text.h"
#include "page_escape.h"
#include "paper_columns.h"

namespace kestran {

QString size_open(int size) {
    if (size == 0) return QStringLiteral("<small><small>");
    if (size == 1) return QStringLiteral("<small>");
    return {};
}

QString size_close(int size) {
    if (size == 0) return QStringLiteral("</small></small>");
    if (size == 1) return QStringLiteral("</small>");
    return {};
}

void write_table_start(PageWriter& page, const QString& css_class, int key_columns,
                       const RowNumbers& numbers) {
    page.line(QStringLiteral("<table ") +
              (css_class.isEmpty() ? QString() : QStringLiteral("class=") + css_class + u' ') +
              (key_columns >= 0 ? QLatin1String(kKeyColumnsAttribute) + u'=' +
                                      QString::number(key_columns) + u' '
                                : QString()) +
              (numbers.heading.isEmpty()
                   ? QString()
                   : QLatin1String(kRowNumbersAttribute) + QStringLiteral("=\"") +
                         html_escape(numbers.heading) + QStringLiteral("\" ") +
                         QLatin1String(kFirstRowNumberAttribute) + u'=' +
                         QString::number(numbers.first) + u' ') +
              QStringLiteral("border=1 cellpadding=3 cellspacing=0 width=100% "
                             "bordercolor=#808080 bgcolor=#FFFFFF>"));
}

void write_table_end(PageWriter& page) { page.line(QStringLiteral("</table>")); }

QString cell_line(const QString& html, int size, bool bold) {
    return QStringLiteral("<td valign=top><font face=Verdana>") + size_open(size) +
           (bold ? QStringLiteral("<strong>") : QString()) + html +
           (bold ? QStringLiteral("</strong>") : QString()) + size_close(size) +
           QStringLiteral("</font></td>");
}

void write_grid_rows(PageWriter& page, const Grid& grid, int size, const std::vector<int>& rows,
                     const std::vector<int>& columns, const std::function<bool(int)>& bold,
                     const std::function<QString(int, int)>& cell, int key_columns) {
    write_table_start(page, {}, key_columns);
    for (int row : rows) {
        page.line(QStringLiteral("<tr>"));
        for (int col : columns) {
            const QString& text = grid.TextMatrix(row, col);
            const QString html =
                row == 0 || text.isEmpty() ? stored_cell_html(text) : cell(row, col);
            page.line(cell_line(html, size, bold(row)));
        }
        page.line(QStringLiteral("</tr>"));
    }
    write_table_end(page);
}

std::vector<int> every_index(int count) {
    std::vector<int> v(count);
    for (int i = 0; i < count; ++i) v[i] = i;
    return v;
}

QString stored_cell_html(const QString& text) {
    return text.isEmpty() ? QStringLiteral("&nbsp;") : html_escape(text);
}

std::optional<double> cell_value(const QString& text) { return parse_stored_number(text); }

QString sequestration_cell_html(const QString& value, const QString& years, bool with_years) {
    if (value.isEmpty() || cell_value(value) == 0.0) return QStringLiteral("&nbsp;");
    QString html = html_escape(value);
    if (with_years && !years.isEmpty() && years != QLatin1String("0"))
        html += QStringLiteral(" (for ") + html_escape(years) + QStringLiteral(" years)");
    return html;
}

}  // namespace kestran
