#pragma once

class QPrinter;
class QWebEnginePage;

namespace kestran {

// Printing the page a browser shows, laid out for the paper, orientation, margins and pages the
// user set up on `printer`. The browser writes the page as PDF for that paper; each call waits
// until the printing is done and is false when the browser or the printer failed.
//
// Qt WebEngine's own printing on a printer draws the pages shifted by the margins and scaled to
// the height of upright paper: it cut the right and bottom of every page, and shrank landscape
// pages to seven tenths. So the PDF's pages are painted here, each on the whole sheet.

// A printer set to write a PDF file (the print dialog's "Print to file") gets the browser's PDF
// as it is, so its text stays text; any other printer has the pages painted on it.
bool print_web_page(QWebEnginePage& page, QPrinter& printer);

// Paints the pages on `printer` whatever its output: a print preview's pages, say.
bool paint_web_page(QWebEnginePage& page, QPrinter& printer);

}  // namespace kestran
