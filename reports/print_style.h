#pragma once

#include <QStringList>

namespace kestran {

// How the report pages lay themselves out on paper.

// The class the printing window gives a page's root element before printing it on narrow paper.
inline constexpr char kNarrowPaperClass[] = "narrow_paper";

// Paper whose printable width, in millimetres, is less than this is narrow: below it the
// mitigation options table with whole words in its headings (in the print font) no longer fits,
// even shrunk as far as the browser shrinks a page for printing.
inline constexpr double kNarrowPaperMillimetres = 150;

// The style element, line by line, that the report pages carry for printing: a smaller font,
// table cells whose long words wrap, pictures no wider than their cell, and the mitigation
// options table's own rules.
QStringList report_print_style();

}  // namespace kestran
