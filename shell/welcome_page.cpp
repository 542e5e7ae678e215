/*
 * Writes the welcome page in one pass through the PageWriter: the fixed greeting, the warning and
 * the demo link, then an update line chosen by update_available. It returns the footer's result,
 * or false at once when the page cannot be opened.
 */
#include "welcome_page.h"

#include "page_frame.h"

namespace kestran {

bool write_welcome_page(PageWriter& page, const QString& path, int update_available) {
    if (!page.open(path)) return false;
    write_html_header(page);
    page.line(
        QStringLiteral("<p><font face=Verdana><small><strong>Welcome</strong></small></font></p>"));
    page.line(QStringLiteral(
        "<p><font face=Verdana><small>Kestran Greenhouse Gas Abatement Planner (KESTRAN) is a "
        "prototype software tool. Please take this into account when using the tool as it may "
        "contain errors and bugs.</small></font></p>"));
    page.line(QStringLiteral(
        "<p><font face=Verdana><small><a href=demo.xxx>Click here to view a video demonstration "
        "on how to use the software.</a></small></font></p>"));
    // The value 2 offers a manual check and 1 announces a listed update; any other value writes no
    // update line. Both lines link to update.uuu, which classify_link maps to CheckForUpdates.
    if (update_available == 2)
        page.line(
            QStringLiteral("<p><font face=Verdana><small><a href=update.uuu>Check for "
                           "updates.</a></small></font></p>"));
    else if (update_available == 1)
        page.line(QStringLiteral(
            "<p><font face=Verdana><small><a href=update.uuu>Updates are available. Click here "
            "to find out details and download.</a></small></font></p>"));
    return write_html_footer(page);
}

}  // namespace kestran
