#include "page_printing.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QSaveFile>
#include <QWebEnginePage>
#include <memory>
#include <optional>

namespace kestran {
namespace {

// Waits for the browser's answer; `start` is handed the function that gives it.
template <typename T, typename Start>
T wait_for(Start start) {
    // Shared with the callback: a late answer must not write into a finished call.
    auto answer = std::make_shared<std::optional<T>>();
    auto wait = std::make_shared<QEventLoop>();
    start([answer, wait](const T& value) {
        *answer = value;
        wait->quit();
    });
    if (!answer->has_value()) wait->exec();
    return answer->value_or(T());
}

// The page as PDF for the printer's paper; empty when the browser failed.
QByteArray page_as_pdf(QWebEnginePage& page, const QPrinter& printer,
                       const std::optional<NarrowPaper>& narrow) {
    const QPageLayout layout = printer.pageLayout();
    if (narrow) {
        const bool is_narrow =
            layout.paintRect(QPageLayout::Millimeter).width() < narrow->below_millimetres;
        wait_for<QVariant>([&](const auto& done) {
            page.runJavaScript(
                QStringLiteral("document.documentElement.classList.toggle('%1', %2)")
                    .arg(QLatin1String(narrow->root_class),
                         is_narrow ? QStringLiteral("true") : QStringLiteral("false")),
                done);
        });
    }
    return wait_for<QByteArray>(
        [&](const auto& done) { page.printToPdf(done, layout, printer.pageRanges()); });
}

// The page's picture on white paper: the browser leaves its margins transparent, which a printer
// would be handed as a mask beside the picture.
QImage on_white(const QImage& page) {
    QImage sheet(page.size(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter(&sheet).drawImage(0, 0, page);
    return sheet;
}

// Paints every page of `pdf`, in the order the printer asks, each on the whole sheet: its pages
// already hold the margins.
bool paint_pdf(const QByteArray& pdf, QPrinter& printer) {
    QBuffer buffer;
    buffer.setData(pdf);
    if (!buffer.open(QIODevice::ReadOnly)) return false;
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0) return false;

    const bool full_page = printer.fullPage();
    printer.setFullPage(true);
    QPainter painter;
    bool painted = painter.begin(&printer);
    const int pages = document.pageCount();
    const bool last_first = printer.pageOrder() == QPrinter::LastPageFirst;
    for (int i = 0; painted && i < pages; ++i) {
        if (i > 0) painted = printer.newPage();
        const QRect sheet = painter.viewport();
        const QImage image = document.render(last_first ? pages - 1 - i : i, sheet.size());
        painted = painted && !image.isNull();
        if (painted) painter.drawImage(sheet, on_white(image));
    }
    if (painter.isActive()) painted = painter.end() && painted;
    printer.setFullPage(full_page);
    return painted;
}

}  // namespace

bool print_web_page(QWebEnginePage& page, QPrinter& printer, std::optional<NarrowPaper> narrow) {
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return paint_web_page(page, printer, narrow);
    const QByteArray pdf = page_as_pdf(page, printer, narrow);
    if (pdf.isEmpty()) return false;
    QSaveFile file(printer.outputFileName());
    return file.open(QIODevice::WriteOnly) && file.write(pdf) == pdf.size() && file.commit();
}

bool paint_web_page(QWebEnginePage& page, QPrinter& printer, std::optional<NarrowPaper> narrow) {
    const QByteArray pdf = page_as_pdf(page, printer, narrow);
    return !pdf.isEmpty() && paint_pdf(pdf, printer);
}

}  // namespace kestran
