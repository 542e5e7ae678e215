#include "page_printing.h"

#include <QBuffer>
#include <QEventLoop>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfDocument>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <memory>
#include <optional>

#include "dialog_service.h"
#include "paper_columns.h"
#include "whole_file_save.h"

namespace kestran {
namespace {

// Lays out for paper `width` CSS pixels wide every table that carries the key columns
// attribute. The browser shrinks a page for printing by up to a half again to fit its widest
// line, and cuts what is wider still: a table that does not fit even so is hidden from print,
// and after it come its parts, each as wide as the paper, shown in print only. Each part begins
// with the key columns, or, for a table with numbered rows whose key columns do not all fit,
// with the rows' numbers. The widths are the
// tables' narrowest, measured in a copy out of sight; the parts of an earlier printing go first,
// so a change of paper counts.
const char* const kPaperColumnsScript = R"js(
(function (width, attribute, numbers_attribute, first_number_attribute) {
  var style = document.getElementById('paper_columns_style');
  if (!style) {
    style = document.createElement('style');
    style.id = 'paper_columns_style';
    style.textContent = '.paper_parts{display:none} @media print{.paper_parts{display:block}' +
        ' table.paper_whole{display:none} .paper_part{break-before:page}}';
    document.head.appendChild(style);
  }
  document.querySelectorAll('div.paper_parts').forEach(function (d) { d.remove(); });
  document.querySelectorAll('table.paper_whole').forEach(function (t) {
    t.classList.remove('paper_whole');
  });
  // The first column of each cell, row by row, with the columns that row spans above take.
  function first_columns(table) {
    var taken = [], result = [];
    for (var r = 0; r < table.rows.length; ++r) {
      taken[r] = taken[r] || [];
      var c = 0, row = [];
      for (var i = 0; i < table.rows[r].cells.length; ++i) {
        var cell = table.rows[r].cells[i];
        while (taken[r][c]) ++c;
        row.push(c);
        for (var dr = 0; dr < Math.max(cell.rowSpan, 1); ++dr) {
          taken[r + dr] = taken[r + dr] || [];
          for (var dc = 0; dc < cell.colSpan; ++dc) taken[r + dr][c + dc] = true;
        }
        c += cell.colSpan;
      }
      result.push(row);
    }
    return result;
  }
  // A copy of `table`; one whose rows are numbered gains a first column of their numbers, each
  // cell made like the row's first (its font and size), the header row's holding the heading.
  function copy_of(table) {
    var copy = table.cloneNode(true);
    var heading = table.getAttribute(numbers_attribute);
    if (heading === null) return copy;
    var number = parseInt(table.getAttribute(first_number_attribute), 10) || 1;
    for (var r = 0; r < copy.rows.length; ++r) {
      var row = copy.rows[r];
      var cell = row.cells.length ? row.cells[0].cloneNode(true) : document.createElement('td');
      cell.rowSpan = 1;
      cell.colSpan = 1;
      var inner = cell;
      while (inner.firstElementChild) inner = inner.firstElementChild;
      inner.textContent = r == 0 ? heading : String(number++);
      row.insertBefore(cell, row.firstChild);
    }
    return copy;
  }
  function paragraph(text, part) {
    var p = document.createElement('p');
    if (part) p.className = 'paper_part';
    var font = document.createElement('font');
    font.face = 'Verdana';
    var small = document.createElement('small');
    small.textContent = text;
    font.appendChild(small);
    p.appendChild(font);
    return p;
  }
  function lay_out(table) {
    var probe = document.createElement('div');
    probe.style.cssText = 'position:absolute;left:-100000px;top:0;width:0';
    document.body.appendChild(probe);
    if (probe.appendChild(table.cloneNode(true)).getBoundingClientRect().width <= width * 1.5) {
      probe.remove();
      return;
    }
    probe.textContent = '';
    var copy = probe.appendChild(copy_of(table));
    var starts = first_columns(copy), widths = [];
    for (var r = 0; r < copy.rows.length; ++r)
      for (var i = 0; i < copy.rows[r].cells.length; ++i) {
        var cell = copy.rows[r].cells[i];
        if (cell.colSpan != 1) continue;
        var c = starts[r][i];
        widths[c] = Math.max(widths[c] || 0, cell.getBoundingClientRect().width);
      }
    var all = 0;
    for (var c = 0; c < widths.length; ++c) all += widths[c] || 0;
    var frame = copy.getBoundingClientRect().width - all + 2;
    probe.remove();
    // The table's own columns begin at `own`, after the numbers' column of a numbered table.
    var heading = table.getAttribute(numbers_attribute);
    var own = heading === null ? 0 : 1, columns = widths.length - own;
    var asked = Math.min(parseInt(table.getAttribute(attribute), 10) || 0, columns - 1);
    var keys = [], key_width = 0;
    while (keys.length < asked && key_width + (widths[own + keys.length] || 0) <= width / 2) {
      key_width += widths[own + keys.length] || 0;
      keys.push(own + keys.length);
    }
    // Some of the columns that name a row would begin no part: the row's number begins each.
    var numbered = own == 1 && keys.length < asked;
    if (numbered) {
      keys = [0];
      key_width = widths[0] || 0;
    }
    var room = width - frame - key_width, parts = [], part = [], used = 0;
    for (var c = own; c < widths.length; ++c) {
      if (keys.indexOf(c) >= 0) continue;
      if (part.length && used + (widths[c] || 0) > room) { parts.push(part); part = []; used = 0; }
      part.push(c);
      used += widths[c] || 0;
    }
    parts.push(part);
    var holder = document.createElement('div');
    holder.className = 'paper_parts';
    var repeated = numbered ? ', each beginning with the column ' + heading + ', which numbers ' +
                              'the rows'
        : keys.length == 0 ? '' : keys.length == 1 ? ', each beginning with the first column again'
        : ', each beginning with the first ' + keys.length + ' columns again';
    holder.appendChild(paragraph('The ' + columns + ' columns of this table are wider than the ' +
        'paper, so they are printed in ' + parts.length + ' parts, one after another' +
        repeated + '.', false));
    parts.forEach(function (columns_of_part, n) {
      holder.appendChild(paragraph('Part ' + (n + 1) + ' of ' + parts.length + ': columns ' +
          (columns_of_part[0] - own + 1) + ' to ' +
          (columns_of_part[columns_of_part.length - 1] - own + 1) + ' of ' + columns, n > 0));
      var shown = copy_of(table);
      shown.removeAttribute('width');
      shown.removeAttribute(attribute);
      for (var r = 0; r < shown.rows.length; ++r) {
        var cells = Array.prototype.slice.call(shown.rows[r].cells);
        for (var i = 0; i < cells.length; ++i) {
          var c = starts[r][i];
          if (keys.indexOf(c) < 0 && columns_of_part.indexOf(c) < 0) cells[i].remove();
        }
      }
      holder.appendChild(shown);
    });
    table.classList.add('paper_whole');
    table.after(holder);
  }
  document.querySelectorAll('table[' + attribute + ']').forEach(lay_out);
})(%1, '%2', '%3', '%4')
)js";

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
    // CSS pixels are 96 to the inch.
    const double width_px = layout.paintRect(QPageLayout::Millimeter).width() / 25.4 * 96;
    wait_for<QVariant>([&](const auto& done) {
        page.runJavaScript(
            QString::fromUtf8(kPaperColumnsScript)
                .arg(QString::number(width_px, 'f', 1), QLatin1String(kKeyColumnsAttribute),
                     QLatin1String(kRowNumbersAttribute),
                     QLatin1String(kFirstRowNumberAttribute)),
            done);
    });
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

bool prints_to_file(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

// Why the page was not printed; nothing when it was.
std::optional<QString> print_failure(QWebEnginePage& page, QPrinter& printer,
                                     const std::optional<NarrowPaper>& narrow) {
    const QString no_pdf = QStringLiteral("the page browser could not lay the page out for it");
    if (!prints_to_file(printer)) {
        if (paint_web_page(page, printer, narrow)) return std::nullopt;
        return QStringLiteral("the printer did not take the pages, or ") + no_pdf;
    }
    const QByteArray pdf = page_as_pdf(page, printer, narrow);
    if (pdf.isEmpty()) return no_pdf;
    return save_whole_file(printer.outputFileName(), pdf);
}

}  // namespace

bool print_web_page(QWebEnginePage& page, QPrinter& printer, std::optional<NarrowPaper> narrow) {
    return !print_failure(page, printer, narrow);
}

bool print_web_page_telling(QWebEnginePage& page, QPrinter& printer, DialogService& dialogs,
                            std::optional<NarrowPaper> narrow) {
    const std::optional<QString> failure = print_failure(page, printer, narrow);
    if (!failure) return true;
    const QString where = prints_to_file(printer)
                              ? QStringLiteral("to the file:\r\n") + printer.outputFileName()
                              : QStringLiteral("on the printer:\r\n") + printer.printerName();
    dialogs.MsgBox(QStringLiteral("The page could not be printed ") + where +
                       QStringLiteral("\r\n") + *failure,
                   msgbox::OKOnly + msgbox::Exclamation, QStringLiteral("Print"));
    return false;
}

bool paint_web_page(QWebEnginePage& page, QPrinter& printer, std::optional<NarrowPaper> narrow) {
    const QByteArray pdf = page_as_pdf(page, printer, narrow);
    return !pdf.isEmpty() && paint_pdf(pdf, printer);
}

void preview_web_page(QWidget* parent, QWebEnginePage& page, QPrinter& printer,
                      DialogService& dialogs, std::optional<NarrowPaper> narrow,
                      const std::function<void()>& page_ready) {
    QPrintPreviewDialog preview(&printer, parent);
    // The preview asks for its pages on the printer while the printer draws into pictures; its
    // Print button asks again with the printer as the print dialog set it up. Painted there, a
    // PDF file would be written in place as the pages came, and cut short by a full disk.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&](QPrinter* target) {
                         if (page_ready) page_ready();
                         const QPaintEngine* engine = target->paintEngine();
                         if (engine && engine->type() == QPaintEngine::Picture)
                             paint_web_page(page, *target, narrow);
                         else
                             print_web_page_telling(page, *target, dialogs, narrow);
                     });
    preview.exec();
}

}  // namespace kestran
