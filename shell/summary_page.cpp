/*
 * Writes the page-area HTML for an open assessment: a loading placeholder, and a summary with edit
 * and run links, the file and farm names, an older urea note, the items not in the core and two
 * tables. Each writer opens the page and writes lines through the PageWriter. It returns false
 * when opening fails, and otherwise what close() or the footer returns. The tables take a size
 * code through size_open and size_close. The quantities table turns column 1 into a formatted
 * number with its unit's suffix.
 */
#include "summary_page.h"

#include "file_management.h"
#include "left_out_block.h"
#include "number_text.h"
#include "page_escape.h"
#include "page_frame.h"
#include "saved_farm_form.h"
#include "table_format.h"
#include "text_routines.h"

namespace kestran {
namespace {

// Compared with column 2's unit text exactly. Only this unit is scaled for display, so 0.25 shows
// as 25 followed by the unit's suffix.
const QString kPercentageUnit = QStringLiteral("Percentage (as a fraction 0 to 1)");

// Text that cell_value cannot read as a number is written as stored. A number is formatted with
// the given decimal separator and the suffix is appended before escaping.
QString value_with_unit(const QString& value, const QString& unit, QChar decimal_separator) {
    const std::optional<double> number = cell_value(value);
    if (!number) return stored_cell_html(value);
    const double shown = unit == kPercentageUnit ? *number * 100 : *number;
    return html_escape(format_number(shown, decimal_separator) + unit_suffix(unit));
}

}  // namespace

// Nothing is written when open() fails. The result is close()'s, so a write that fails late still
// reports false.
bool write_loading_page(PageWriter& page, const QString& path) {
    if (!page.open(path)) return false;
    write_html_header(page);
    page.line(
        QStringLiteral("<p align=center><strong><small><font face=Verdana>Opening "
                       "file...</font></small></strong></p>"));
    page.line(QStringLiteral("<p align=center><img src=graphics/loading.gif></p>"));
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
    return page.close();
}

// The edit and run links end in the codes that classify_link maps to EditAssessment and
// RunAssessment. Every user-supplied text is escaped before it is written.
bool write_summary_page(PageWriter& page, const QString& path, const QString& assessment_path,
                        const QString& farm_name, const AssessmentItems& items,
                        QChar decimal_separator) {
    if (!page.open(path)) return false;
    write_html_header(page);
    page.line(QStringLiteral(
        "<p><a href=edit.xx2><img src=graphics/edit_gif.gif alt=\"Edit current assessment\" "
        "border=0></a><a href=run.xx1><img src=graphics/flame_gif.gif alt=\"Run current "
        "assessment\" border=0></a></p>"));
    page.line(QStringLiteral("<p><font face=Verdana><small><strong>Assessment: </strong>") +
              html_escape(file_name_from_path(assessment_path, 1)) +
              QStringLiteral("</small></font></p>"));
    // An empty farm name leaves the whole line out.
    if (!farm_name.isEmpty())
        page.line(QStringLiteral("<p><font face=Verdana><small><strong>Farm name: </strong>") +
                  html_escape(farm_name) + QStringLiteral("</small></font></p>"));
    if (items.urea_moved)
        page.line(QStringLiteral("<p><font face=Verdana><small>") +
                  html_escape(older_urea_form_note(*items.urea_moved, decimal_separator)) +
                  QStringLiteral("</small></font></p>"));
    // The items not in the core come before both tables, and an empty paragraph separates the two
    // tables.
    write_items_not_in_core(page, items.not_in_core);
    write_assessment_items_table(page, items, 1);
    page.line(QStringLiteral("<p></p>"));
    write_data_values_table(page, items.MSFlexGrid1, 1, decimal_separator);
    return write_html_footer(page);
}

void write_assessment_items_table(PageWriter& page, const AssessmentItems& items, int size) {
    write_table_start(page);
    // A local array of references fixes the row order as enterprises, components, modifiers, so
    // one loop builds every row.
    const struct {
        const ListModel& list;
        const char* caption;
    } rows[] = {
        {items.List1, "Enterprises:"}, {items.List2, "Components:"}, {items.List3, "Modifiers:"}};
    for (const auto& row : rows) {
        page.line(QStringLiteral("<tr>"));
        page.line(QStringLiteral("<td valign=top><font face=Verdana><strong>") + size_open(size) +
                  QLatin1String(row.caption) + size_close(size) + QStringLiteral("</strong></td>"));
        QString cell = QStringLiteral("<td valign=top><font face=Verdana>") + size_open(size) +
                       QStringLiteral("<ul>");
        // Each entry is escaped. With ListCount zero the cell still holds an empty list.
        for (int i = 0; i < row.list.ListCount(); ++i)
            cell +=
                QStringLiteral("<li>") + html_escape(row.list.List(i)) + QStringLiteral("</li>");
        page.line(cell + size_close(size) + QStringLiteral("</ul></font></td></tr>"));
    }
    write_table_end(page);
}

void write_data_values_table(PageWriter& page, const Grid& grid, int size,
                             QChar decimal_separator) {
    write_table_start(page);
    // Row 0 is the header row: cell_line gets true for it, and it never goes through
    // value_with_unit.
    for (int r = 0; r < grid.Rows(); ++r) {
        page.line(QStringLiteral("<tr>"));
        // The condition c + 1 < Cols drops the last column. With three columns, columns 0 and 1
        // are written, and column 2 only supplies the unit.
        for (int c = 0; c + 1 < grid.Cols(); ++c) {
            const QString text = grid.TextMatrix(r, c);
            // Only a non-empty column 1 of a data row is converted. Every other cell goes through
            // stored_cell_html.
            const QString html =
                r > 0 && c == 1 && !text.isEmpty()
                    ? value_with_unit(text, grid.TextMatrix(r, 2), decimal_separator)
                    : stored_cell_html(text);
            page.line(cell_line(html, size, r == 0));
        }
        page.line(QStringLiteral("</tr>"));
    }
    write_table_end(page);
}

}  // namespace kestran
