/*
 * Sets a QPrinter to a paper, and reads a printed PDF back through poppler's pdftotext. The tool
 * runs once with bounding boxes, giving each word's page and horizontal extent and the first
 * page's size. It then runs once per page for raw text. `expect_within_margins` checks each word's
 * left and right edges against the paper's margin in points.
 */
#include "printed_pdf.h"

#include <gtest/gtest.h>

#include <QMarginsF>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kestran::test {

// Size and orientation are set before the margins, and the result is what `setPageMargins`
// reports.
bool set_up(QPrinter& printer, const Paper& paper) {
    printer.setPageSize(QPageSize(paper.size));
    printer.setPageOrientation(paper.orientation);
    const double m = paper.margin_mm;
    return printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

// A missing tool fails the test without stopping it; the start then gets an empty path and the
// call returns empty output. The wait lasts at most 60 s.
QString run_tool(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " (poppler-utils) is not installed";
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

PdfText::PdfText(const QString& pdf) {
    const QString boxes = run_tool("pdftotext", {"-bbox", pdf, "-"});
    static const QRegularExpression page_tag(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
    static const QRegularExpression word_tag(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    for (const QString& page : boxes.split("</page>")) {
        const auto size = page_tag.match(page);
        if (!size.hasMatch()) continue;
        // `pages` counts matched page blocks from 1, and only the first sets `page_size`, so every
        // page's words are measured against the first page's width.
        if (pages++ == 0) page_size = {size.captured(1).toDouble(), size.captured(2).toDouble()};
        for (auto it = word_tag.globalMatch(page); it.hasNext();) {
            const auto word = it.next();
            words.push_back({pages, word.captured(1).toDouble(), word.captured(2).toDouble(),
                             word.captured(3)});
        }
    }
    // Pages run from 1 to `pages`, matching pdftotext's 1-based `-f` and `-l` options.
    for (int page = 1; page <= pages; ++page)
        page_texts << run_tool("pdftotext", {"-raw", "-f", QString::number(page), "-l",
                                             QString::number(page), pdf, "-"});
}

// Undoes the entity escaping of the bounding-box output for &, < and >.
QString without_spaces(QString text) {
    text.remove(QRegularExpression(R"(\s)"));
    return text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">");
}

void expect_within_margins(const PdfText& text, const Paper& paper) {
    // There are 72 points and 25.4 mm to the inch, so a 10 mm margin is 28.35 pt; each edge is
    // allowed 1 pt of slack.
    const double margin = paper.margin_mm * 72 / 25.4;
    for (const PdfWord& word : text.words) {
        EXPECT_GE(word.x_min, margin - 1) << word.text.toStdString() << " page " << word.page;
        EXPECT_LE(word.x_max, text.page_size.width() - margin + 1)
            << word.text.toStdString() << " page " << word.page;
    }
}

}  // namespace kestran::test
