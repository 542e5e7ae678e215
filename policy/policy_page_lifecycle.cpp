/*
 * Keeps the policy window's page state and writes the row notes and paging links of its large
 * tables. Each browser has one PageLoad record. page_requested, load_finished, page_drawn and
 * renderer_stopped move that record through loading, drawn and reloaded. wait_for spins nested
 * event loops until that record says the wait is over, and ended_wait wakes them.
 * calculation_started, calculation_ended and hold_close keep the first browser's page stale during
 * a results calculation and hold a close request until the calculation ends. paged_rows, next_rows
 * and previous_rows track which part of a paged table is shown.
 */
#include "policy_page_lifecycle.h"

#include <QEventLoop>
#include <QTimer>
#include <utility>

#include "page_writer.h"

namespace kestran {
namespace {

// Grid rows count the header, so the total shown is rows - 1. In parts, two grid rows make one
// circumstance or component: first row 251 shows as part 126, and 1,001 rows give 500.
QString rows_text(RowSpan shown, int rows, CountedRows counted) {
    if (counted == CountedRows::Rows)
        return QStringLiteral("Rows %1 to %2 of %3")
            .arg(shown.first)
            .arg(shown.last(rows))
            .arg(rows - 1);
    // A part starts on a baseline row, as parts are an even number of rows.
    return QStringLiteral("%1 %2 to %3 of %4")
        .arg(counted == CountedRows::Circumstances ? QStringLiteral("Circumstances")
                                                   : QStringLiteral("Components"))
        .arg((shown.first + 1) / 2)
        .arg((shown.last(rows) + 1) / 2)
        .arg(rows / 2);
}

QString small_paragraph(const QString& html) {
    return QStringLiteral("<p><font face=Verdana><small>") + html +
           QStringLiteral("</small></font></p>");
}

// A grid of the header alone never gets a note. Otherwise rows are left out when the span starts
// after row 1 or ends before the last row.
bool leaves_rows_out(RowSpan shown, int rows) {
    return rows > 1 && (shown.first > 1 || shown.last(rows) < rows - 1);
}

}  // namespace

// When the table shrank under the saved start, the start moves to the last whole part. With 601
// rows and first_row_ 751, data_rows is 600, so first becomes 1 + (599 / 250) * 250 = 501. With 0
// or 1 rows it is 1.
RowSpan PolicyPageLifecycle::paged_rows(int rows) const {
    const int data_rows = std::max(rows - 1, 0);
    int first = first_row_;
    if (first > data_rows) first = 1 + std::max(data_rows - 1, 0) / kPageTableRows * kPageTableRows;
    return {first, kPageTableRows};
}

// Resetting reloaded gives each newly asked page one reload after a renderer stop.
void PolicyPageLifecycle::page_requested(int browser, const QString& url) {
    load(browser) = PageLoad{url, true, false, false};
}

void PolicyPageLifecycle::load_finished(int browser, const QString& url, bool ok) {
    PageLoad& page = load(browser);
    // A failed load, or the end of a load that a later request replaced, leaves the asked page
    // loading.
    if (!ok || url != page.url) return;
    page.loading = false;
    page.drawn = false;
    ended_wait();
}

void PolicyPageLifecycle::page_drawn(int browser) {
    PageLoad& page = load(browser);
    // A frame drawn while the asked page still loads belongs to the earlier page.
    if (page.loading) return;
    page.drawn = true;
    // Only the first browser's pane is covered, so only it is uncovered here.
    if (browser == 0) covered_ = false;
    ended_wait();
}

void PolicyPageLifecycle::browser_shown_again() {
    covered_ = true;
    load(0).drawn = false;
}

bool PolicyPageLifecycle::wait_over(int browser, PageWait wait) const {
    const PageLoad& page = load(browser);
    return !page.loading && (wait != PageWait::Drawn || page.drawn);
}

void PolicyPageLifecycle::ended_wait() {
    // Quits only the innermost waiting loop. wait_for then checks its own condition again.
    if (wait_) wait_->quit();
}

// Each pass runs a local loop until ended_wait or the timer quits it, then checks again.
// std::exchange keeps the outer loop's pointer, so a wait started inside another wait restores it
// when it returns.
bool PolicyPageLifecycle::wait_for(int browser, PageWait wait, QDeadlineTimer limit) {
    while (!wait_over(browser, wait)) {
        if (limit.hasExpired()) return false;
        QEventLoop loop;
        QEventLoop* outer = std::exchange(wait_, &loop);
        // A forever deadline sets no timer, so only a load or draw report ends the loop.
        if (!limit.isForever())
            QTimer::singleShot(static_cast<int>(limit.remainingTime()), &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        wait_ = outer;
    }
    return true;
}

PolicyPageLifecycle::RendererAnswer PolicyPageLifecycle::renderer_stopped(int browser) {
    PageLoad& page = load(browser);
    // On the first stop the page counts as loading again only if an address was asked for, so a
    // wait for an unnamed page is not prolonged.
    if (!page.reloaded) {
        page.reloaded = true;
        page.loading = page.loading || !page.url.isEmpty();
        page.drawn = false;
        return RendererAnswer::Reload;
    }
    // On the second stop the page counts as loaded and drawn, so every wait for it ends and the
    // pane shows the explanation.
    page.loading = false;
    page.drawn = true;
    if (browser == 0) covered_ = false;
    ended_wait();
    return RendererAnswer::Explain;
}

void PolicyPageLifecycle::calculation_started() {
    calculating_ = true;
    PageLoad& page = load(0);
    // With the address cleared, no load_finished report can match, so the page stays loading until
    // a new page is asked for.
    page.url.clear();
    page.loading = true;
    page.drawn = false;
}

bool PolicyPageLifecycle::calculation_ended() {
    calculating_ = false;
    // A click that asked for no page leaves the pane to the page shown before.
    PageLoad& page = load(0);
    if (page.url.isEmpty()) page.loading = false;
    // Returns the held close request and clears it, so it is carried out only once.
    return std::exchange(close_held_, false);
}

bool PolicyPageLifecycle::hold_close() {
    // A close request is held only while a calculation runs; otherwise the caller closes at once.
    if (calculating_) close_held_ = true;
    return calculating_;
}

RowSpan first_page_rows() { return {1, PolicyPageLifecycle::kFirstRows}; }

void write_rows_note(PageWriter& page, RowSpan shown, int rows, const QString& where,
                     CountedRows counted) {
    if (!leaves_rows_out(shown, rows)) return;
    page.line(small_paragraph(rows_text(shown, rows, counted) +
                              QStringLiteral(" are shown here. ") + where));
}

void write_paging_links(PageWriter& page, RowSpan shown, int rows, CountedRows counted) {
    if (!leaves_rows_out(shown, rows)) return;
    // A link leads nowhere on paper: the print keeps the count alone.
    page.line(QStringLiteral("<style media=print>.paging_link{display:none}</style>"));
    QString line;
    // The previous link appears only past the first part, and the next link only before the
    // table's last row.
    if (shown.first > 1)
        line += QStringLiteral("<span class=paging_link><a href=") + kPreviousRowsLink +
                QStringLiteral(">Previous rows</a> &nbsp; </span>");
    line += rows_text(shown, rows, counted);
    if (shown.last(rows) < rows - 1)
        line += QStringLiteral("<span class=paging_link> &nbsp; <a href=") + kNextRowsLink +
                QStringLiteral(">Next rows</a></span>");
    page.line(small_paragraph(line));
}

QString renderer_stopped_page() {
    return QStringLiteral(
        "<html><body><p><font face=Verdana>This page could not be shown: the page browser "
        "stopped while drawing it, and again when it was loaded once more. Choose its node in "
        "the tree to try again.</font></p></body></html>");
}

}  // namespace kestran
