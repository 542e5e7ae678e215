#include "policy_page_lifecycle.h"

#include <utility>

#include "page_writer.h"

namespace kestran {
namespace {

QString rows_text(RowSpan shown, int rows) {
    return QStringLiteral("Rows %1 to %2 of %3")
        .arg(shown.first)
        .arg(shown.last(rows))
        .arg(rows - 1);
}

QString small_paragraph(const QString& html) {
    return QStringLiteral("<p><font face=Verdana><small>") + html +
           QStringLiteral("</small></font></p>");
}

bool leaves_rows_out(RowSpan shown, int rows) {
    return rows > 1 && (shown.first > 1 || shown.last(rows) < rows - 1);
}

}  // namespace

RowSpan PolicyPageLifecycle::paged_rows(int rows) const {
    const int data_rows = std::max(rows - 1, 0);
    int first = first_row_;
    if (first > data_rows) first = 1 + std::max(data_rows - 1, 0) / kPageTableRows * kPageTableRows;
    return {first, kPageTableRows};
}

PolicyPageLifecycle::RendererAnswer PolicyPageLifecycle::renderer_stopped(int browser) {
    bool& reloaded = reloaded_[browser != 0];
    if (reloaded) return RendererAnswer::Explain;
    reloaded = true;
    return RendererAnswer::Reload;
}

bool PolicyPageLifecycle::calculation_ended() {
    calculating_ = false;
    return std::exchange(close_held_, false);
}

bool PolicyPageLifecycle::hold_close() {
    if (calculating_) close_held_ = true;
    return calculating_;
}

RowSpan first_page_rows() { return {1, PolicyPageLifecycle::kFirstRows}; }

void write_rows_note(PageWriter& page, RowSpan shown, int rows, const QString& where) {
    if (!leaves_rows_out(shown, rows)) return;
    page.line(small_paragraph(rows_text(shown, rows) + QStringLiteral(" are shown here. ") +
                              where));
}

void write_paging_links(PageWriter& page, RowSpan shown, int rows) {
    if (!leaves_rows_out(shown, rows)) return;
    QString line;
    if (shown.first > 1)
        line += QStringLiteral("<a href=") + kPreviousRowsLink +
                QStringLiteral(">Previous rows</a> &nbsp; ");
    line += rows_text(shown, rows);
    if (shown.last(rows) < rows - 1)
        line += QStringLiteral(" &nbsp; <a href=") + kNextRowsLink + QStringLiteral(">Next rows</a>");
    page.line(small_paragraph(line));
}

QString renderer_stopped_page() {
    return QStringLiteral(
        "<html><body><p><font face=Verdana>This page could not be shown: the page browser "
        "stopped while drawing it, and again when it was loaded once more. Choose its node in "
        "the tree to try again.</font></p></body></html>");
}

}  // namespace kestran
