#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;

namespace kestran::test {

// The paper as Page Setup leaves it on a window's printer.
struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    double margin_mm;  // on every side
};

inline const Paper kA4Upright{"A4 upright, 20 mm margins", QPageSize::A4, QPageLayout::Portrait,
                              20};
inline const Paper kA4Landscape{"A4 landscape, 20 mm margins", QPageSize::A4,
                                QPageLayout::Landscape, 20};
inline const Paper kLetterUpright{"Letter upright, 1 inch margins", QPageSize::Letter,
                                  QPageLayout::Portrait, 25.4};
inline const Paper kLetterLandscape{"Letter landscape, 1 inch margins", QPageSize::Letter,
                                    QPageLayout::Landscape, 25.4};
inline const Paper kA5Upright{"A5 upright, 10 mm margins (narrow paper)", QPageSize::A5,
                              QPageLayout::Portrait, 10};

// Sets `printer` up for `paper`; false when the printer refused the margins.
bool set_up(QPrinter& printer, const Paper& paper);

// The standard output of one of poppler's tools run on `arguments`.
QString run_tool(const QString& tool, const QStringList& arguments);

struct PdfWord {
    int page;
    double x_min, x_max;
    QString text;
};

// A PDF's pages and words, where poppler finds them.
struct PdfText {
    QSizeF page_size;  // of the first page, in points
    int pages = 0;
    std::vector<PdfWord> words;
    QStringList page_texts;  // each page's text in the order it is drawn

    explicit PdfText(const QString& pdf);
};

// `text` without white space, its entities read, to find a heading whatever its lines' breaks.
QString without_spaces(QString text);

// Every word of `text` lies within the printable width of `paper`.
void expect_within_margins(const PdfText& text, const Paper& paper);

}  // namespace kestran::test
