/*
 * Writes the editor's HTML pages: one page for a grid, one page per reference, and the whole web
 * export made of section pages for each tree node, an index and the reference pages. Every writer
 * opens a PageWriter with the caller's stamp, writes the shared header, its own body lines and the
 * footer. Each returns an empty string on success or the writer's error text. The web export walks
 * the frame's tree and loads each node's sections into a local grid pair. It keeps the index rows
 * in memory and writes the index only after every section page, then writes one page per
 * References row before it commits the read transaction and rebuilds the tree.
 */
#include "editor_pages.h"

#include <QDir>
#include <QUrl>

#include "database.h"
#include "dialog_service.h"
#include "one_field_lookups.h"
#include "page_escape.h"
#include "page_frame.h"
#include "record_values.h"
#include "result_tables.h"
#include "section_loader.h"

namespace kestran {
namespace {

// Opens the link row of every section page and the table of the index.
const QString kTableTag =
    QStringLiteral("<table border=1 cellpadding=3 cellspacing=0 width=100% bordercolor=#808080>");
// label() reads this table at section - 1, so it takes section numbers 1 to 5: label(1) is
// "Emissions" and label(5) is "Energy".
const char* const kLabels[] = {"Emissions", "Sequestration", "Economics", "Other", "Energy"};

QString label(int section) { return QString::fromLatin1(kLabels[section - 1]); }

// For example, component 42 and section 3 give "report_42_3.htm". The same name is used for the
// file written and for every href pointing at it, so links and files match only while both come
// from here.
QString section_page_name(long long component, int section) {
    return QStringLiteral("report_%1_%2.htm").arg(component).arg(section);
}

QString failure(const PageWriter& page) { return page.error(); }

// Each section page starts with a link row: Index, then one link per section of the same
// component, its own page included. The component's grid follows it.
QString write_section_page(const QString& path, const QString& name, long long component,
                           const Grid& display, const PageStamp& stamp) {
    PageWriter page(stamp);
    // When the file cannot be opened, the function returns before anything is written.
    if (!page.open(path)) return failure(page);
    write_html_header(page);
    page.line(QStringLiteral("<p><font face=Verdana><small><strong>") + html_escape(name) +
              QStringLiteral("</strong></small></font></p>"));
    page.line(kTableTag);
    page.line(QStringLiteral("<tr>"));
    page.line(
        QStringLiteral("<td valign=top><a href=index.htm><font face=Verdana><small><strong>"
                       "Index</strong></small></font></a></td>"));
    for (int m = 1; m <= kSectionCount; ++m)
        page.line(QStringLiteral("<td valign=top><a href=") + section_page_name(component, m) +
                  QStringLiteral("><font face=Verdana><small><strong>") + label(m) +
                  QStringLiteral("</strong></small></font></a></td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
    write_grid_table_with_refs(page, display, 1);
    // Success is judged at the footer: an empty string means the page was finished.
    return write_html_footer(page) ? QString() : failure(page);
}

}  // namespace

QString write_grid_page(const Grid& display, const QString& path, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(path)) return failure(page);
    write_html_header(page);
    write_grid_table_with_refs(page, display, 1);
    return write_html_footer(page) ? QString() : failure(page);
}

// Each text part is written only when it is non-empty, so a reference with only a short text gives
// a page with one paragraph.
QString write_reference_page(const QString& path, const QString& ref_short, const QString& ref_long,
                             const QString& url, const PageStamp& stamp) {
    PageWriter page(stamp);
    if (!page.open(path)) return failure(page);
    write_html_header(page);
    if (!ref_short.isEmpty())
        page.line(QStringLiteral("<p><font face=Verdana><small><strong>") + html_escape(ref_short) +
                  QStringLiteral("</strong></small></font></p>"));
    if (!ref_long.isEmpty())
        page.line(QStringLiteral("<p><font face=Verdana><small>") + html_escape(ref_long) +
                  QStringLiteral("</small></font></p>"));
    if (!url.isEmpty()) {
        const QString scheme = QUrl(url.trimmed()).scheme().toLower();
        if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
            QString target = url.trimmed();
            target.replace(QLatin1Char(' '), QStringLiteral("%20"));
            page.line(QStringLiteral("<p><a href=\"") + html_escape(target) +
                      QStringLiteral("\"><font face=Verdana><small>") + html_escape(url) +
                      QStringLiteral("</small></font></a></p>"));
        } else {
            page.line(QStringLiteral("<p><font face=Verdana><small>") + html_escape(url) +
                      QStringLiteral("</small></font></p>"));
        }
    }
    return write_html_footer(page) ? QString() : failure(page);
}

QString write_web_version(Data3Frame& frame, const ProgramState& state, DialogService& dialogs,
                          const QString& program_folder, const PageStamp& stamp) {
    const QDir web(QDir(program_folder).filePath(QStringLiteral("web")));
    // mkpath(".") also succeeds when the folder already exists, so an earlier export's folder is
    // reused and its files are overwritten.
    if (!web.mkpath(QStringLiteral(".")))
        return QStringLiteral("The folder \"%1\" cannot be made.").arg(web.path());
    // One connection, reading in one transaction, serves every section load and lookup of the
    // run, so the thousands of small reads take no lock of their own.
    Database core = Database::open_for_reading(state.core_db_path);
    Transaction reading(core);
    // One state of the core's names for every page of the run.
    const auto tables = state.core_lookup_tables();
    frame.level_filter_click();
    QStringList index_rows;
    // The tree's nodes are numbered from 1 to Count.
    for (int i = 1; i <= frame.TreeView1.Count(); ++i) {
        const TreeModel::Node& node = frame.TreeView1.node(i);
        // The key is one letter followed by the ID. "C17" is a top component with ID 17: its row
        // is bold and every section cell shows "-". Any other letter marks a node whose cells link
        // to its pages or say "No Data".
        const long long id = node.Key.mid(1).toLongLong();
        const bool top = node.Key.startsWith(QLatin1Char('C'));
        const QString name = get_component_name(*tables, id);
        index_rows << QStringLiteral("<tr>");
        index_rows << (top ? QStringLiteral("<td valign=top><font face=Verdana><strong><small>") +
                                 html_escape(name) + QStringLiteral("</small></strong></font></td>")
                           : QStringLiteral("<td valign=top><font face=Verdana><small>") +
                                 html_escape(name) + QStringLiteral("</small></font></td>"));
        for (int n = 1; n <= kSectionCount; ++n) {
            SectionGrids pair;
            // Loading happens for top nodes too, because a page is written for every node and
            // section, whatever the index cell shows.
            load_section(state, *tables, pair, n, id, frame.Combo2, dialogs);
            if (top)
                index_rows << QStringLiteral(
                    "<td valign=top><font face=Verdana><small>-</small></font></td>");
            else if (pair.data_rows() > 0)
                index_rows << QStringLiteral("<td valign=top><a href=") + section_page_name(id, n) +
                                  QStringLiteral(
                                      "><font face=Verdana><small>Data</small></font>"
                                      "</a></td>");
            else
                index_rows << QStringLiteral(
                    "<td valign=top><font face=Verdana><small>No Data</small></font></td>");
            // The first page that fails ends the export at once: the transaction is not committed
            // and the tree is not rebuilt.
            if (const QString error = write_section_page(web.filePath(section_page_name(id, n)),
                                                         name, id, pair.display, stamp);
                !error.isEmpty())
                return error;
        }
        index_rows << QStringLiteral("</tr>");
    }
    {
        // The index is written only after every section page has been written, so an export that
        // stops early writes no index in that run.
        PageWriter index(stamp);
        if (!index.open(web.filePath(QStringLiteral("index.htm")))) return failure(index);
        write_html_header(index);
        index.line(kTableTag);
        index.line(QStringLiteral("<tr>"));
        // The heading row is "Component" followed by the five section labels, in the same order as
        // the cells of each row.
        for (const QString& heading :
             {QStringLiteral("Component"), label(1), label(2), label(3), label(4), label(5)})
            index.line(QStringLiteral("<td valign=top><font face=Verdana><small><strong>") +
                       heading + QStringLiteral("</strong></small></font></td>"));
        index.line(QStringLiteral("</tr>"));
        for (const QString& line : index_rows) index.line(line);
        index.line(QStringLiteral("</table>"));
        if (!write_html_footer(index)) return failure(index);
    }
    // References are read through the same connection and transaction. For example, Ref ID 12
    // gives "ref_12.htm".
    for (Recordset rs = core.OpenRecordset(Select(QStringLiteral("References"))); !rs.Eof();
         rs.MoveNext()) {
        const std::optional<long long> ref = whole_field(rs, QStringLiteral("Ref ID"));
        // A row whose "Ref ID" is not a whole number gives no page and does not stop the export.
        if (!ref) continue;
        if (const QString error = write_reference_page(
                web.filePath(QStringLiteral("ref_%1.htm").arg(*ref)),
                rs.text(QStringLiteral("Ref Short")), rs.text(QStringLiteral("Ref Long")),
                rs.text(QStringLiteral("URL")), stamp);
            !error.isEmpty())
            return error;
    }
    // This is reached only when every page was written; each early return leaves the transaction
    // uncommitted.
    reading.commit();
    // The tree is rebuilt with an empty search once everything has been written.
    frame.TreeComp(QString());
    return {};
}

}  // namespace kestran
