/*
 * Writes the pages of the results window's right-hand browser into the single file "results.htm"
 * in the program folder, then asks the view to show that file in `WebBrowser1`. The waiting page
 * is a bare page written while a calculation runs. The out-of-date page and the results page both
 * begin with `open_results_page` and end with `write_html_footer`. The results page chooses its
 * sections by node key and reads the project's result grids and `ImpList` as they stand, so the
 * caller decides beforehand whether they are current. Each writer returns false as soon as
 * opening, closing or the footer fails, and in that case it asks the view to show nothing.
 */
#include "results_pages.h"

#include <QDir>

#include "mitigation_options_table.h"
#include "page_escape.h"
#include "page_frame.h"
#include "policy_project.h"
#include "policy_tables.h"
#include "program_state.h"

namespace kestran {
namespace {

// The waiting, out-of-date and results pages all share this one path, and the view is asked to
// show it again after each write.
const QString kResultsPage = QStringLiteral("results.htm");

void heading(PageWriter& page, const QString& text) {
    page.line(QStringLiteral("<p><font face=Arial><strong>") + text +
              QStringLiteral("</strong></font></p>"));
}

// R1 and R2 both write their total through this helper, so the two pages show the same table from
// `PolicyRep1Grid`.
void write_total(PageWriter& page, PolicyProject& project, const ProgramState& state) {
    write_policy_total_table(page, project.PolicyRep1Grid, 0, state, project.ImpList);
}

// The changed modifiers of a practice project, or the economic notes of the ticked data items.
void write_scenario_block(PageWriter& page, const PolicyProject& project) {
    // A practice project shows only its changed modifiers and returns here; the economic notes
    // below are written only for the other project types.
    if (project.is_practice()) {
        heading(page, QStringLiteral("Policy scenario"));
        write_policy_scenario_table(page, project.ModGridDiff, 0);
        page.line(QStringLiteral("<p></p>"));
        return;
    }
    const Grid& items = project.DataSelectGrid;
    QStringList notes;
    // Row 0 is the header. A row counts when column 1 is ticked and its column 3 note is neither
    // empty nor "Unknown". For example, three ticked rows with the notes "Unknown", "" and "Grant"
    // give a single note, "Grant".
    for (int r = 1; r < items.Rows(); ++r) {
        const QString note = items.TextMatrix(r, 3);
        if (is_ticked(items, r, 1) && note != u"Unknown" && !note.isEmpty()) notes << note;
    }
    // With no note left, nothing is written at all, not even the notes heading.
    if (notes.isEmpty()) return;
    page.line(QStringLiteral(
        "<p><font face=Verdana><small><small><strong>Economic notes:</strong></small></small>"
        "</font></p>"));
    page.line(QStringLiteral("<ul>"));
    for (const QString& note : notes)
        page.line(QStringLiteral("<li><font face=Verdana><small><small>") + html_escape(note) +
                  QStringLiteral("</small></small></font></li>"));
    page.line(QStringLiteral("</ul>"));
}

void write_references(PageWriter& page, const PolicyProject& project, const ProgramState& state) {
    heading(page, QStringLiteral("References / Data sources"));
    page.line(QStringLiteral("<ul>"));
    const QStringList texts = sorted_reference_texts(project.RefList, state);
    // An empty reference list gets one "None" item so the list is never blank; the loop below then
    // writes nothing.
    if (texts.isEmpty())
        page.line(QStringLiteral("<li><font face=Verdana><small>None</small></font></li>"));
    for (const QString& text : texts)
        page.line(QStringLiteral("<li><font face=Verdana><small>") + html_escape(text) +
                  QStringLiteral("</small></font></li>"));
    page.line(QStringLiteral("</ul>"));
}

// The part of a breakdown table the lifecycle has come to, with the links to the other parts.
void write_paged_breakdown(PageWriter& page, const Grid& grid, const ProgramState& state,
                           ListModel& pairs, const PolicyPageLifecycle& pages,
                           CountedRows counted) {
    // The span of rows is worked out from the grid's row count, and the same span and count also
    // drive the paging links, so the links always match the rows written above them.
    const RowSpan shown = pages.paged_rows(grid.Rows());
    write_policy_breakdown_table(page, grid, 0, state, pairs, shown);
    write_paging_links(page, shown, grid.Rows(), counted);
}

// `results.htm` opened, its head and the results' title bar written.
bool open_results_page(PageWriter& page, const QString& path) {
    // When the file cannot be opened nothing has been written, so the caller returns false without
    // showing a page.
    if (!page.open(path)) return false;
    write_html_header(page);
    html_policy_header(page, QStringLiteral("KESTRAN Policy Assessment Results"),
                       QStringLiteral("#EBA133"));
    return true;
}

}  // namespace

bool write_waiting_page(const PolicyPageContext& context) {
    const QString path = QDir(context.program_folder).filePath(kResultsPage);
    PageWriter& page = context.writer;
    // Unlike the other two pages, this one has no title bar, writes its own closing tags and
    // closes the file itself rather than going through `write_html_footer`.
    if (!page.open(path)) return false;
    write_html_header(page);
    page.line(
        QStringLiteral("<p align=center><strong><small><font face=Verdana>Calculating "
                       "please wait...</font></small></strong></p>"));
    page.line(QStringLiteral("<p align=center><img src=graphics/loading.gif></p>"));
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
    // If closing fails, the view is never asked to show a half-written file.
    if (!page.close()) return false;
    context.view.show_waiting_page(PolicyPageView::Browser::WebBrowser1, path);
    return true;
}

bool write_out_of_date_page(const QString& reason, OutOfDate until,
                            const PolicyPageContext& context) {
    const QString path = QDir(context.program_folder).filePath(kResultsPage);
    PageWriter& page = context.writer;
    if (!open_results_page(page, path)) return false;
    heading(page, QStringLiteral("Results out of date"));
    page.line(QStringLiteral(
        "<p><font face=Verdana><small>The calculation gave no results for the project as it is "
        "now, so none are shown.</small></font></p>"));
    // The reason is escaped before its line breaks become "<br>", so the inserted tags survive the
    // escaping.
    const QString why =
        reason.isEmpty() ? QStringLiteral("The calculation did not complete.") : reason;
    page.line(QStringLiteral("<p><font face=Verdana><small>") +
              html_escape(why).replace(QLatin1Char('\n'), QStringLiteral("<br>")) +
              QStringLiteral("</small></font></p>"));
    // When the refusal stands, calculating again would only be refused, so the page links to
    // editing the data (function.xx4); otherwise it links to calculating again (function.xx5).
    page.line(until == OutOfDate::UntilEdited
                  ? QStringLiteral("<p><font face=Verdana><small><small><a href=function.xx4>Edit "
                                   "data</a></small></small></font></p>")
                  : QStringLiteral("<p><font face=Verdana><small><small><a href=function.xx5>"
                                   "Calculate results</a></small></small></font></p>"));
    if (!write_html_footer(page)) return false;
    context.view.show_page(PolicyPageView::Browser::WebBrowser1, path);
    return true;
}

bool write_results_page(PolicyProject& project, const ProgramState& state, const QString& node_key,
                        const PolicyPageContext& context) {
    const QString path = QDir(context.program_folder).filePath(kResultsPage);
    PageWriter& page = context.writer;
    if (!open_results_page(page, path)) return false;
    // Every results node, R5 included, begins with the note of the calculations the run left out
    // or counted as 0.
    write_policy_left_out(page, project);
    // R1 gathers the total, the scenario block, the first rows of both breakdowns and the
    // references. R2 puts its empty paragraph before the total rather than after it.
    if (node_key == u"R1") {
        heading(page, QStringLiteral("Total"));
        write_total(page, project, state);
        page.line(QStringLiteral("<p></p>"));
        write_scenario_block(page, project);
        heading(page, QStringLiteral("Results broken down by circumstances"));
        write_breakdown_part(page, project.PolicyRep2Grid, state, project.ImpList,
                             BreakdownTable::Circumstances);
        heading(page, QStringLiteral("Results broken down by component"));
        write_breakdown_part(page, project.PolicyRep3Grid, state, project.ImpList,
                             BreakdownTable::Components);
        write_references(page, project, state);
        write_icon_key(page, 0, 0);
    } else if (node_key == u"R2") {
        heading(page, QStringLiteral("Total"));
        page.line(QStringLiteral("<p></p>"));
        write_total(page, project, state);
        write_scenario_block(page, project);
        write_icon_key(page, 0, 0);
    } else if (node_key == u"R3") {
        heading(page, QStringLiteral("Results broken down by circumstances"));
        page.line(QStringLiteral("<p></p>"));
        write_paged_breakdown(page, project.PolicyRep2Grid, state, project.ImpList,
                              context.view.pages, CountedRows::Circumstances);
        write_icon_key(page, 0, 0);
    } else if (node_key == u"R4") {
        heading(page, QStringLiteral("Results broken down by component"));
        page.line(QStringLiteral("<p></p>"));
        write_paged_breakdown(page, project.PolicyRep3Grid, state, project.ImpList,
                              context.view.pages, CountedRows::Components);
        write_icon_key(page, 0, 0);
    } else {
        // Any key other than R1 to R4, R5 included, gets the references-only page.
        write_references(page, project, state);
    }
    if (!write_html_footer(page)) return false;
    context.view.show_page(PolicyPageView::Browser::WebBrowser1, path);
    return true;
}

}  // namespace kestran
