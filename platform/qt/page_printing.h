#pragma once

#include <functional>
#include <optional>

class QPrinter;
class QWebEnginePage;
class QWidget;

namespace kestran {

class DialogService;

// Pages are painted on paper as pictures: at this many dots per inch, set on the printers that
// print pages, their small print stays sharp while a page's picture stays a few tens of megabytes.
inline constexpr int kWebPagePrintResolution = 300;

// A page that lays itself out differently on narrow paper: before printing, its root element gets
// `root_class` when the paper's printable width is under `below_millimetres`, and loses it else.
struct NarrowPaper {
    const char* root_class;
    double below_millimetres;
};

// Printing the page a browser shows, laid out for the paper, orientation, margins and pages the
// user set up on `printer`. The browser writes the page as PDF for that paper; each call waits
// until the printing is done and is false when the browser or the printer failed.
//
// Qt WebEngine's own printing on a printer draws the pages shifted by the margins and scaled to
// the height of upright paper: it cut the right and bottom of every page, and shrank landscape
// pages to seven tenths. So the PDF's pages are painted here, each on the whole sheet.

// A printer set to write a PDF file (the print dialog's "Print to file") gets the browser's PDF
// as it is, so its text stays text; any other printer has the pages painted on it.
bool print_web_page(QWebEnginePage& page, QPrinter& printer,
                    std::optional<NarrowPaper> narrow = std::nullopt);

// The same for a window's Print: a failure is told in one message that names the PDF file (or
// the printer) and why, a full disk say; a PDF file that was there keeps its bytes.
bool print_web_page_telling(QWebEnginePage& page, QPrinter& printer, DialogService& dialogs,
                            std::optional<NarrowPaper> narrow = std::nullopt);

// Paints the pages on `printer` whatever its output: a print preview's pages, say.
bool paint_web_page(QWebEnginePage& page, QPrinter& printer,
                    std::optional<NarrowPaper> narrow = std::nullopt);

// A window's Print Preview, modal over `parent`: the preview's pages are painted, and the
// preview's own Print prints as the window's Print does (`print_web_page_telling`), a PDF file
// put in place whole or its failure told. `page_ready` runs before each, for a page that must
// finish loading first.
void preview_web_page(QWidget* parent, QWebEnginePage& page, QPrinter& printer,
                      DialogService& dialogs, std::optional<NarrowPaper> narrow = std::nullopt,
                      const std::function<void()>& page_ready = {});

}  // namespace kestran
