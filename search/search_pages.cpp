#include "search_pages.h"

#include <QDir>

#include "one_field_lookups.h"
#include "page_escape.h"
#include "page_frame.h"
#include "result_tables.h"
#include "table_format.h"

namespace kestran {
namespace {

QString paragraph(const QString& inner) {
    return QStringLiteral("<p><font face=Verdana><small>") + inner +
           QStringLiteral("</small></font></p>");
}

QString bold_paragraph(const QString& text) {
    return paragraph(QStringLiteral("<strong>") + html_escape(text) + QStringLiteral("</strong>"));
}

// The end of a page that carries no version and date lines.
bool close_plain_page(PageWriter& page) {
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
    return page.close();
}

void write_references(PageWriter& page, const ProgramState& state, const ListModel& refs) {
    if (refs.ListCount() == 0) return;
    page.line(QStringLiteral(
        "<p><font "
        "face=Verdana><small><small><strong>References:</strong></small></small></font></p>"));
    page.line(QStringLiteral("<ul>"));
    for (int i = 0; i < refs.ListCount(); ++i) {
        const QString& number = refs.List(i);
        bool whole = false;
        const long long id = number.toLongLong(&whole);
        const QString text = whole ? get_reference_text(state, id, 2) : QString();
        // A number without a reference row is still listed, so the reader sees what is cited.
        const QString item = text.isEmpty()
                                 ? html_escape(number)
                                 : html_escape(number) + QStringLiteral(". ") + html_escape(text);
        page.line(QStringLiteral("<li><font face=Verdana><small><small>") + item +
                  QStringLiteral("</small></small></font></li>"));
    }
    page.line(QStringLiteral("</ul>"));
}

}  // namespace

void search_parameters_grid(PageWriter& page, Grid& mfg, int sz) {
    page.line(
        QStringLiteral("<table border=1 cellpadding=3 cellspacing=0 width=100% "
                       "bordercolor=#808080 bgcolor=#FFFFFF>"));
    for (int i = 0; i < mfg.Rows(); ++i) {
        mfg.setRow(i);
        page.line(QStringLiteral("<tr>"));
        for (int j = 0; j <= mfg.Cols() - 3; ++j) {
            const QString text = stored_cell_html(mfg.TextMatrix(i, j));
            const QString start =
                QStringLiteral("<td valign=top><font face=Verdana>") + size_open(sz);
            const QString end = size_close(sz) + QStringLiteral("</font></td>");
            if (j == 1 && i > 0)
                page.line(start + QStringLiteral("<a href=") + QString::number(i) +
                          QStringLiteral(".xxx>") + text + QStringLiteral("</a>") + end);
            else if (i == 0)
                page.line(start + QStringLiteral("<strong>") + text + QStringLiteral("</strong>") +
                          end);
            else
                page.line(start + text + end);
        }
        page.line(QStringLiteral("</tr>"));
    }
    page.line(QStringLiteral("</table>"));
}

bool create_searchP_html(const SearchControls& controls, const QString& folder,
                         const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("search_parameters.htm")))) return false;
    write_html_header(page);
    if (controls.MSFlexGrid1.Rows() <= 1) {
        page.line(paragraph(QStringLiteral("No Data")));
    } else {
        Grid parameters = controls.MSFlexGrid1;
        search_parameters_grid(page, parameters, 0);
    }
    if (!controls.Check1) page.line(paragraph(QStringLiteral("<a href=search.sss>Search</a>")));
    return close_plain_page(page);
}

bool write_search_results_page(const ProgramState& state, const SearchControls& controls,
                               const QString& component_name, const QString& folder,
                               const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("search_results.htm")))) return false;
    write_html_header(page);
    page.line(bold_paragraph(component_name));
    const struct {
        const char* heading;
        const Grid& grid;
        const ListModel& refs;
    } sections[] = {{"Emissions", controls.MSFlexGrid2, controls.RefList1},
                    {"Sequestration", controls.MSFlexGrid3, controls.RefList2},
                    {"Other impacts", controls.MSFlexGrid4, controls.RefList3}};
    for (const auto& s : sections) {
        if (s.grid.Rows() <= 1) continue;
        page.line(bold_paragraph(QLatin1String(s.heading)));
        write_grid_table_with_refs(page, s.grid, 0);
        write_references(page, state, s.refs);
    }
    return write_html_footer(page);
}

bool write_unreadable_core_page(const QString& refusal, const QString& folder,
                                const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("search_results.htm")))) return false;
    write_html_header(page);
    page.line(bold_paragraph(refusal));
    return write_html_footer(page);
}

bool write_working_page(const QString& folder, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("working.htm")))) return false;
    write_html_header(page);
    page.line(
        QStringLiteral("<p align=center><font face=Verdana><small><strong>Retrieving data "
                       "please wait...</strong></small></font></p>"));
    page.line(QStringLiteral("<p align=center><img src=graphics/loading.gif></p>"));
    return close_plain_page(page);
}

bool write_range_heading_page(const QString& folder, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("search_parameters.htm")))) return false;
    write_html_header(page);
    page.line(bold_paragraph(QStringLiteral("Show Range of Emissions")));
    return close_plain_page(page);
}

bool write_range_results_page(const Grid& range, bool no_data, const QString& heading,
                              const QString& folder, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(QDir(folder).filePath(QStringLiteral("search_results.htm")))) return false;
    write_html_header(page);
    page.line(bold_paragraph(heading));
    if (no_data) {
        page.line(bold_paragraph(QStringLiteral("No Emissions Data")));
    } else {
        write_grid_table_with_refs(page, range, 0);
        page.line(paragraph(
            QStringLiteral("<strong>Note: </strong>Actual reductions in emissions will depend on "
                           "specific circumstances and practices. Examine the specific data for "
                           "this component and/or use the Policy Assessment tool to calculate "
                           "emissions for a given area.")));
    }
    return write_html_footer(page);
}

}  // namespace kestran
