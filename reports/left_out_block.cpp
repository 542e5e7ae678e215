#include "left_out_block.h"

#include "farm_items_not_in_core.h"
#include "page_escape.h"

namespace kestran {
namespace {

void paragraph(PageWriter& page, const QString& html) {
    page.line(QStringLiteral("<p><font face=Verdana><small>") + html +
              QStringLiteral("</small></font></p>"));
}

void escaped_list(PageWriter& page, const QStringList& texts) {
    page.line(QStringLiteral("<ul>"));
    for (const QString& text : texts)
        page.line(QStringLiteral("<li><font face=Verdana><small>") + html_escape(text) +
                  QStringLiteral("</small></font></li>"));
    page.line(QStringLiteral("</ul>"));
}

}  // namespace

void write_left_out_notice(PageWriter& page, const LeftOutNotice& notice) {
    if (notice.empty()) return;
    paragraph(page, QStringLiteral("<strong>") + html_escape(notice.summary) +
                        QStringLiteral("</strong>"));
    paragraph(page, html_escape(notice.heading));
    escaped_list(page, notice.calculations);
}

void write_items_not_in_core(PageWriter& page, const QStringList& items) {
    write_items_left_out(page, kFarmItemsLeftOutText, items);
}

void write_items_left_out(PageWriter& page, const QString& heading, const QStringList& items) {
    if (items.isEmpty()) return;
    paragraph(page, QStringLiteral("<strong>") + html_escape(heading) +
                        QStringLiteral("</strong>"));
    escaped_list(page, items);
}

void write_farm_left_out(PageWriter& page, const FarmLeftOut& left_out) {
    write_items_not_in_core(page, left_out.items_not_in_core);
    write_left_out_notice(page, left_out.calculations);
}

}  // namespace kestran
