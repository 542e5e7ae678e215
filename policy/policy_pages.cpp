/*
 * Writes the policy window's HTML pages (welcome, project summary, policy and data grid print) and
 * the table parts the results pages share. write_page opens a file in the program folder, writes
 * the common header, runs a body lambda, ends the page and shows it in one of the two browsers
 * only when every write succeeded. Link targets of the form "function.xx#" become commands through
 * classify_policy_link. Large grids show only their first rows (first_page_rows) followed by a
 * note from write_rows_note. Project text is passed through html_escape before it enters the
 * markup, and literal markup is not.
 */
#include "policy_pages.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>

#include "file_management.h"
#include "mitigation_options_table.h"
#include "one_field_lookups.h"
#include "page_escape.h"
#include "page_frame.h"
#include "policy_results_basis.h"
#include "policy_tables.h"
#include "program_state.h"
#include "project_file_load.h"
#include "result_tables.h"
#include "typed_values_carry.h"

namespace kestran {
namespace {

// Background of the title band on the welcome and project pages.
const QString kTitleColour = QStringLiteral("#8CC6FF");
const QString kDataGridWhere = QStringLiteral(
    "The whole table is on the Data page, and Create Excel Proforma writes it to a workbook.");

// The data grid's first rows, with the note of how many there are. On narrow paper each part of
// its columns begins with the modifier columns that name the row's circumstance, or, where they
// do not fit, with the circumstance's number (its row in the grid).
void write_data_grid_part(PageWriter& page, const PolicyProject& project, int size) {
    const Grid& grid = project.FixedModsData;
    int modifiers = 0;
    // Modifier columns are the leading columns that are not editable; counting stops at the first
    // editable column.
    while (modifiers < grid.Cols() && !data_cell_editable(project.FixedModsDataID, modifiers))
        ++modifiers;
    const RowSpan shown = first_page_rows();
    // Row numbers labelled "Circumstance" are passed only when the grid has modifier columns;
    // otherwise none are written.
    write_grid_table_with_refs(
        page, grid, size, shown, modifiers,
        modifiers > 0 ? RowNumbers{QStringLiteral("Circumstance"), shown.first} : RowNumbers{});
    // grid.Rows() includes the header, as write_rows_note expects.
    write_rows_note(page, shown, grid.Rows(), kDataGridWhere);
}

// Wraps markup in a small Verdana paragraph. Callers escape any project text first.
QString small_paragraph(const QString& html) {
    return QStringLiteral("<p><font face=Verdana><small>") + html +
           QStringLiteral("</small></font></p>");
}

// Beside the data grid: why it has none of the circumstances the scenarios give, and how many
// typed values the project keeps aside for want of a cell, which the messages that said so no
// longer show once closed.
void write_data_grid_notes(PageWriter& page, const PolicyProject& project) {
    // The text of circumstances not built comes from the project, so it is escaped.
    if (!project.circumstances_not_built.isEmpty())
        page.line(small_paragraph(
            html_escape(project.circumstances_not_built + kBuiltWithoutCircumstances)));
    // Nothing is written when no values are kept aside.
    const int kept = set_aside_count(project.SetAsideValues);
    if (kept > 0)
        page.line(small_paragraph(QStringLiteral("Typed values kept aside with the project (the "
                                                 "grid below has no cell for them): %1.")
                                      .arg(kept)));
}

// The text is inserted unescaped, so only literal headings are passed.
QString heading(const QString& text) {
    return QStringLiteral("<font face=Arial><strong>") + text +
           QStringLiteral("</strong></font><br>");
}

// The target goes into href unquoted, so callers pass single-word targets such as "function.xx3".
QString smaller_link(const QString& target, const QString& text) {
    return QStringLiteral("<font face=Verdana><small><small><a href=") + target +
           QStringLiteral(">") + text + QStringLiteral("</a></small></small></font>");
}

// Items go in unescaped, so each caller escapes project text before passing it.
void write_list(PageWriter& page, const QStringList& items) {
    page.line(QStringLiteral("<ul>"));
    for (const QString& item : items)
        page.line(QStringLiteral("<li><font face=Verdana><small>") + item +
                  QStringLiteral("</small></font></li>"));
    page.line(QStringLiteral("</ul>"));
}

void write_end(PageWriter& page) {
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
}

void write_components(PageWriter& page, const ListModel& components) {
    // A project with no components gets neither the heading nor an empty list.
    if (components.ListCount() == 0) return;
    page.line(small_paragraph(QStringLiteral("<strong>Components:</strong>")));
    QStringList names;
    for (int i = 0; i < components.ListCount(); ++i) names << html_escape(components.List(i));
    write_list(page, names);
}

// How a page ends: with the version and date of every report page, or with the document's end.
enum class PageEnd { Plain, Footer };

// Opens the page, runs `body`, ends and closes it, and shows it in `browser`.
template <typename Body>
bool write_page(const PolicyPageContext& context, const QString& name,
                PolicyPageView::Browser browser, PageEnd end, Body body) {
    const QString path = QDir(context.program_folder).filePath(name);
    PageWriter& page = context.writer;
    // When the file cannot be opened the body is not run and nothing is shown.
    if (!page.open(path)) return false;
    write_html_header(page);
    body(page);
    bool written;
    // Report pages end with the footer, whose result stands for the whole write. Other pages close
    // their tags and close the file here.
    if (end == PageEnd::Footer) {
        written = write_html_footer(page);
    } else {
        write_end(page);
        written = page.close();
    }
    // Only a fully written page replaces what the browser shows.
    if (written) context.view.show_page(browser, path);
    return written;
}

// An unknown type gives an empty string, so the project page shows the label with nothing after
// it.
QString type_text(const PolicyProject& project) {
    if (project.project_type == u"1") return QStringLiteral("Change in practices");
    if (project.project_type == u"2") return QStringLiteral("Change in numbers");
    if (project.project_type == u"3") return QStringLiteral("Combined");
    return {};
}

}  // namespace

// The title is inserted as given: html_policy_project escapes the file name before passing it.
void html_policy_header(PageWriter& page, const QString& title, const QString& colour) {
    page.line(QStringLiteral("<table border=0 cellpadding=5 width=\"100%\" bgcolor=\"") + colour +
              QStringLiteral("\" cellspacing=0>"));
    page.line(QStringLiteral("<tr>"));
    page.line(
        QStringLiteral("<td width=\"100%\" valign=middle align=center><strong><font face=Arial>") +
        title + QStringLiteral("</font></strong></td>"));
    page.line(QStringLiteral("</tr>"));
    page.line(QStringLiteral("</table>"));
}

bool html_intro(const PolicyPageContext& context) {
    return write_page(
        context, QStringLiteral("policy_welcome.htm"), PolicyPageView::Browser::WebBrowser1,
        PageEnd::Plain, [](PageWriter& page) {
            html_policy_header(page, QStringLiteral("KESTRAN Policy Project"), kTitleColour);
            // "function.xx1" and "function.xx2" classify as OpenProject and NewProject.
            page.line(small_paragraph(QStringLiteral("<a href=function.xx1>Open</a>")));
            page.line(small_paragraph(QStringLiteral("<a href=function.xx2>New</a>")));
            page.line(small_paragraph(QStringLiteral(
                "<strong>Note:</strong> The Policy Project tool is the newest part of "
                "the KESTRAN software, so may contain more bugs and errors than other "
                "parts of the software.")));
        });
}

// Orders references by the number their text begins with. "2.5 Smith" comes before "10 Jones", and
// text with no leading number counts as 0 and so comes first. The stable sort keeps list order
// among equal numbers. An id with no text is listed by the id itself.
QStringList sorted_reference_texts(const ListModel& references, const ProgramState& state) {
    static const QRegularExpression leading_number(QStringLiteral("^\\s*([0-9]+(\\.[0-9]+)?)"));
    std::vector<std::pair<double, QString>> texts;
    for (int i = 0; i < references.ListCount(); ++i) {
        const QString id = references.List(i);
        QString text = get_reference_text(state, id.toLongLong(), 2);
        if (text.isEmpty()) text = id;
        const QRegularExpressionMatch number = leading_number.match(text);
        texts.emplace_back(number.hasMatch() ? number.captured(1).toDouble() : 0.0, text);
    }
    std::stable_sort(texts.begin(), texts.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList sorted;
    for (const auto& entry : texts) sorted << entry.second;
    return sorted;
}

bool html_policy_project(PolicyProject& project, const ProgramState& state,
                         const PolicyPageContext& context) {
    return write_page(
        context, QStringLiteral("policy_project.htm"), PolicyPageView::Browser::WebBrowser1,
        PageEnd::Plain, [&](PageWriter& page) {
            html_policy_header(page,
                               QStringLiteral("KESTRAN Policy Project: ") +
                                   html_escape(file_name_from_path(state.policy_project_path, 1)),
                               kTitleColour);
            // The notes link reads "Edit notes" or "Add notes" depending on whether notes exist.
            const bool has_notes = !project.Text1.isEmpty();
            page.line(QStringLiteral("<p>") + heading(QStringLiteral("Notes:")));
            // A long word (a pasted web address) wraps at the page's edge, on paper too.
            page.line(QStringLiteral("<p style=\"overflow-wrap:break-word\"><font face=Verdana>"
                                     "<small>") +
                      (has_notes ? html_escape(project.Text1) : QStringLiteral("None")) +
                      QStringLiteral("</small></font><br>"));
            page.line(smaller_link(
                          QStringLiteral("function.xx3"),
                          has_notes ? QStringLiteral("Edit notes") : QStringLiteral("Add notes")) +
                      QStringLiteral("</p>"));
            page.line(small_paragraph(QStringLiteral("<strong>Type of project: </strong>") +
                                      type_text(project)));
            page.line(QStringLiteral("<hr>"));
            page.line(heading(QStringLiteral("Policy:")) +
                      smaller_link(QStringLiteral("function.xx6"), QStringLiteral("Edit policy")));
            // A practice project lists its scenario differences. Otherwise it lists the rows
            // ticked in column 1 of DataSelectGrid, skipping header row 0.
            if (project.is_practice()) {
                write_policy_scenario_table(page, project.ModGridDiff, 0);
            } else {
                page.line(small_paragraph(
                    QStringLiteral("<strong>Change in the quantity of the following:</strong>")));
                QStringList items;
                for (int r = 1; r < project.DataSelectGrid.Rows(); ++r)
                    if (is_ticked(project.DataSelectGrid, r, 1))
                        items << html_escape(project.DataSelectGrid.TextMatrix(r, 0));
                write_list(page, items);
            }
            write_components(page, project.List5);
            page.line(QStringLiteral("<hr>"));
            page.line(heading(QStringLiteral("Data:")) +
                      smaller_link(QStringLiteral("function.xx4"), QStringLiteral("Edit data")));
            write_data_grid_notes(page, project);
            write_data_grid_part(page, project, 0);
            page.line(QStringLiteral("<hr>"));
            // Results that are not current are left out, leaving only a link to calculate them
            // ("function.xx5", the Results command).
            if (!policy_results_current(project, state.core_db_path)) {
                page.line(heading(QStringLiteral("Results:")) +
                          smaller_link(QStringLiteral("function.xx5"),
                                       QStringLiteral("Calculate results")));
            } else {
                // Writes a small bold sub-heading above each results table.
                const auto title = [&](const char* text) {
                    page.line(QStringLiteral("<font face=Arial><small><strong>") +
                              QString::fromUtf8(text) +
                              QStringLiteral("</strong></small></font><br>"));
                };
                page.line(
                    QStringLiteral("<p><font face=Verdana><strong>Results:</strong></font></p>"));
                write_policy_left_out(page, project);
                title("Total");
                write_policy_total_table(page, project.PolicyRep1Grid, 0, state, project.ImpList);
                title("Results broken down by circumstances");
                // Each breakdown table shows only its first rows, with a note pointing to its
                // paged results page.
                write_breakdown_part(page, project.PolicyRep2Grid, state, project.ImpList,
                                     BreakdownTable::Circumstances);
                title("Results broken down by component");
                write_breakdown_part(page, project.PolicyRep3Grid, state, project.ImpList,
                                     BreakdownTable::Components);
                title("Reference / Data sources");
                QStringList references;
                for (const QString& text : sorted_reference_texts(project.RefList, state))
                    references << html_escape(text);
                // An empty reference list still shows "None" rather than an empty list.
                if (references.isEmpty()) references << QStringLiteral("None");
                write_list(page, references);
            }
            write_icon_key(page, 0, 0);
        });
}

// Fills the second browser with the policy on its own. Fewer than two rows means the grid holds
// only its header, so a prompt to create one is shown instead.
bool show_html_policy(const PolicyProject& project, const PolicyPageContext& context) {
    return write_page(
        context, QStringLiteral("policy.htm"), PolicyPageView::Browser::WebBrowser2, PageEnd::Plain,
        [&](PageWriter& page) {
            if (project.ModGridDiff.Rows() < 2) {
                page.line(small_paragraph(
                    QStringLiteral("No policy currently created. Please create or import baseline "
                                   "and future scenarios and/or edit their details.")));
            } else {
                page.line(small_paragraph(QStringLiteral("<strong>Policy:</strong>")));
                write_policy_scenario_table(page, project.ModGridDiff, 1);
            }
            write_components(page, project.List5);
            // The icon key is written only when the scenario table was written.
            if (project.ModGridDiff.Rows() > 1) write_icon_key(page, 0, 0);
        });
}

// The print copy ends with the report footer. The data grid page is marked written only when the
// file was written and shown, so a failed write leaves it stale.
bool print_data_grid(const PolicyProject& project, const PolicyPageContext& context) {
    const bool written = write_page(
        context, QStringLiteral("data_grid.htm"), PolicyPageView::Browser::WebBrowser1,
        PageEnd::Footer, [&](PageWriter& page) { write_data_grid_part(page, project, 1); });
    if (written) context.view.pages.data_grid_page_written();
    return written;
}

// Lists every scenario without items, then the items and calculations left out, then the notice of
// values kept aside when there is one.
void write_policy_left_out(PageWriter& page, const PolicyProject& project) {
    for (const QString& scenario : project.scenarios_without_items)
        page.line(small_paragraph(QStringLiteral("<strong>") + html_escape(scenario) +
                                  QStringLiteral("</strong>")));
    write_items_left_out(page, kPolicyItemsLeftOutText, project.items_left_out);
    write_left_out_notice(page, project.calculations_left_out);
    const QString notice = kept_aside_notice(project.SetAsideValues);
    if (!notice.isEmpty())
        page.line(small_paragraph(QStringLiteral("<strong>") + html_escape(notice) +
                                  QStringLiteral("</strong>")));
}

// Writes the first rows of a breakdown grid. The note counts circumstances or components rather
// than grid rows and names the results page that shows the whole table.
void write_breakdown_part(PageWriter& page, const Grid& grid, const ProgramState& state,
                          ListModel& pairs, BreakdownTable table) {
    const RowSpan shown = first_page_rows();
    write_policy_breakdown_table(page, grid, 0, state, pairs, shown);
    write_rows_note(page, shown, grid.Rows(),
                    table == BreakdownTable::Circumstances
                        ? QStringLiteral("The whole table is on the By Circumstances page of the "
                                         "results, a part at a time.")
                        : QStringLiteral("The whole table is on the By Components page of the "
                                         "results, a part at a time."),
                    table == BreakdownTable::Circumstances ? CountedRows::Circumstances
                                                           : CountedRows::Components);
}

}  // namespace kestran
