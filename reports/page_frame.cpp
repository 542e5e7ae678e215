#include "page_frame.h"

namespace kestran {
namespace {

const char* const kCharset = "<meta charset=\"utf-8\">";

void write_style(PageWriter& page) {
    for (const char* text : {"<style>", "<!--", ".turnred a:hover{", "color:red", "}", "a:hover{",
                             "color:green", "}", "-->", "</style>"})
        page.line(QLatin1String(text));
}

}  // namespace

void write_html_header(PageWriter& page, const QStringList& head_lines) {
    page.line(QStringLiteral("<HTML>"));
    page.line(QLatin1String(kCharset));
    page.line(QStringLiteral("<title>Report</title>"));
    write_style(page);
    for (const QString& line : head_lines) page.line(line);
    page.line(QStringLiteral("</HEAD>"));
    page.line(QStringLiteral("<body background=graphics/bk1.jpg bgproperties=fixed>"));
}

void write_chart_page_head(PageWriter& page, int keep_head_open) {
    page.line(QStringLiteral("<HTML>"));
    page.line(QStringLiteral("<head>"));
    page.line(QLatin1String(kCharset));
    page.line(QStringLiteral("<title>Report</title>"));
    write_style(page);
    if (keep_head_open == 0) page.line(QStringLiteral("</head>"));
}

bool write_html_footer(PageWriter& page) {
    const PageStamp& stamp = page.stamp();
    page.line(QStringLiteral("<p><font face=Verdana><small><small>") + stamp.version_text +
              QStringLiteral("</small></small></font><br>"));
    page.line(QStringLiteral("<font face=Verdana><small><small>") + stamp.date_text() +
              QStringLiteral("</small></small></font></p>"));
    page.line(QStringLiteral("</body>"));
    page.line(QStringLiteral("</html>"));
    return page.close();
}

}  // namespace kestran
