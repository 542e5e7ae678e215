// Printing the report window's pages: to a PDF file, read back with poppler's tools, and on paper
// (a printer whose painted pages land in a PDF), compared with the PDF the browser lays out.
#include <gtest/gtest.h>

#include <QAction>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "dairy_report.h"
#include "event_waits.h"
#include "grid_titles.h"
#include "page_printing.h"
#include "qt_print.h"
#include "report_window.h"
#include "web_page_script.h"

namespace kestran {
namespace {

using test::wait_until;

// The paper as Page Setup leaves it on the window's printer.
struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
    QPageLayout::Orientation orientation;
    double margin_mm;  // on every side
};

const Paper kA4Upright{"A4 upright, 20 mm margins", QPageSize::A4, QPageLayout::Portrait, 20};
const Paper kA4Landscape{"A4 landscape, 20 mm margins", QPageSize::A4, QPageLayout::Landscape, 20};
const Paper kA5Upright{"A5 upright, 10 mm margins (narrow paper)", QPageSize::A5,
                       QPageLayout::Portrait, 10};
const Paper kPapers[] = {
    kA4Upright,
    kA4Landscape,
    // 150 mm printable: the narrowest paper on which the headings keep their words whole.
    {"A4 upright, 30 mm margins", QPageSize::A4, QPageLayout::Portrait, 30},
    {"A4 upright, 31 mm margins (narrow paper)", QPageSize::A4, QPageLayout::Portrait, 31},
    {"Letter upright, 1 inch margins", QPageSize::Letter, QPageLayout::Portrait, 25.4},
    {"Letter landscape, 1 inch margins", QPageSize::Letter, QPageLayout::Landscape, 25.4},
    kA5Upright,
};

void set_up(QPrinter& printer, const Paper& paper) {
    printer.setPageSize(QPageSize(paper.size));
    printer.setPageOrientation(paper.orientation);
    const double m = paper.margin_mm;
    ASSERT_TRUE(printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter));
}

QString run_tool(const QString& tool, const QStringList& arguments) {
    const QString path = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(path.isEmpty()) << tool.toStdString() << " (poppler-utils) is not installed";
    QProcess process;
    process.start(path, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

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

    explicit PdfText(const QString& pdf) {
        const QString boxes = run_tool("pdftotext", {"-bbox", pdf, "-"});
        static const QRegularExpression page_tag(
            R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
        static const QRegularExpression word_tag(
            R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
        for (const QString& page : boxes.split("</page>")) {
            const auto size = page_tag.match(page);
            if (!size.hasMatch()) continue;
            if (pages++ == 0)
                page_size = {size.captured(1).toDouble(), size.captured(2).toDouble()};
            for (auto it = word_tag.globalMatch(page); it.hasNext();) {
                const auto word = it.next();
                words.push_back({pages, word.captured(1).toDouble(), word.captured(2).toDouble(),
                                 word.captured(3)});
            }
        }
        for (int page = 1; page <= pages; ++page)
            page_texts << run_tool("pdftotext", {"-raw", "-f", QString::number(page), "-l",
                                                 QString::number(page), pdf, "-"});
    }
};

QString without_spaces(QString text) {
    text.remove(QRegularExpression(R"(\s)"));
    return text.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">");
}

// A page of a PDF as a grey picture at 25 dots per inch.
QImage page_picture(const QString& pdf, int page) {
    const QString prefix = pdf + QStringLiteral(".page");
    const QString number = QString::number(page);
    run_tool("pdftoppm",
             {"-gray", "-r", "25", "-f", number, "-l", number, "-singlefile", pdf, prefix});
    return QImage(prefix + QStringLiteral(".pgm"));
}

// The smallest rectangle holding every dark or strongly coloured dot: the text, the borders and
// the red key cell; the pale page background and the light rows are left out.
QRect ink(const QImage& picture) {
    QRect box;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qGray(picture.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    return box;
}

void expect_same_place(const QImage& painted_page, const QImage& laid_out_page) {
    const QRect painted = ink(painted_page);
    const QRect expected = ink(laid_out_page);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_NEAR(painted.left(), expected.left(), 1);
    EXPECT_NEAR(painted.top(), expected.top(), 1);
    EXPECT_NEAR(painted.right(), expected.right(), 1);
    EXPECT_NEAR(painted.bottom(), expected.bottom(), 1);
}

class ReportPrinting : public testing::Test {
  protected:
    void SetUp() override {
        report = test::dairy_report();
        ASSERT_TRUE(report);
        ASSERT_TRUE(out.isValid());
        window = std::make_unique<Report1>(
            ReportWindowInputs{report->state, report->zoom, report->store, dialogs, report->grids(),
                               report->TreeView3, report->folder(), [](const QUrl&) {}});
        window->show();
        ASSERT_TRUE(shown("report1.htm"));
    }
    bool shown(const QString& page) {
        return wait_until([&] {
            return window->WebBrowser1()->url().fileName() == page &&
                   test::run_script(*window->WebBrowser1(), "document.readyState").toString() ==
                       "complete";
        });
    }
    // Prints the shown page to a PDF file on `paper`, as File, Print with "Print to file" does.
    QString print_to_file(const Paper& paper, const QString& name) {
        QPrinter& printer = window->printer();
        set_up(printer, paper);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(name));
        EXPECT_TRUE(window->print_shown_page());
        return printer.outputFileName();
    }
    // Every word lies within the paper's printable width.
    void expect_within_margins(const PdfText& text, const Paper& paper) {
        const double margin = paper.margin_mm * 72 / 25.4;
        for (const PdfWord& word : text.words) {
            EXPECT_GE(word.x_min, margin - 1) << word.text.toStdString() << " page " << word.page;
            EXPECT_LE(word.x_max, text.page_size.width() - margin + 1)
                << word.text.toStdString() << " page " << word.page;
        }
    }
    // The headings of every table on the shown page, as the browser shows them.
    QStringList table_headings() {
        return test::run_script(*window->WebBrowser1(),
                                "[...document.querySelectorAll('table')].flatMap(t => "
                                "[...t.rows[0].cells].map(c => c.innerText.trim()))"
                                ".filter(t => t.length > 0)")
            .toStringList();
    }

    std::unique_ptr<test::DairyReport> report;
    ScriptedDialogService dialogs;
    std::unique_ptr<Report1> window;
    QTemporaryDir out;
};

// The printed columns of the mitigation options table.
const int kPrintedColumns[] = {MitPotMainCol::Modification,    MitPotMainCol::Components,
                               MitPotMainCol::PotentialSingle, MitPotMainCol::PotentialRange,
                               MitPotMainCol::Current,         MitPotMainCol::ReductionOfTotal,
                               MitPotMainCol::Sequestration,   MitPotMainCol::OtherImpacts,
                               MitPotMainCol::Economics,       MitPotMainCol::DataQuality};

TEST_F(ReportPrinting, APdfOfTheMitigationOptionsHasEveryColumnOnThePaperChosen) {
    window->select_tab(ReportWindowModel::Tab::MitigationPractices);
    ASSERT_TRUE(shown("report3a.htm"));
    const Grid& options = report->ctx.miti.MitPotMain;
    for (const Paper& paper : kPapers) {
        SCOPED_TRACE(paper.name);
        const PdfText text(print_to_file(paper, QStringLiteral("options.pdf")));
        ASSERT_GT(text.pages, 0);
        const QSizeF sheet = QPageLayout(QPageSize(paper.size), paper.orientation, {})
                                 .fullRect(QPageLayout::Point)
                                 .size();
        EXPECT_NEAR(text.page_size.width(), sheet.width(), 1.5);
        EXPECT_NEAR(text.page_size.height(), sheet.height(), 1.5);
        for (int col : kPrintedColumns) {
            const QString heading = options.TextMatrix(0, col);
            EXPECT_TRUE(without_spaces(text.page_texts[0]).contains(without_spaces(heading)))
                << heading.toStdString();
        }
        expect_within_margins(text, paper);
    }

    // The pages sorted by cost, and by cost and emissions, print the same columns.
    for (const char* sort : {"mnuSortCost", "mnuSortCombo"}) {
        window->findChild<QAction*>(sort)->trigger();
        ASSERT_TRUE(shown(sort == std::string("mnuSortCost") ? "report3b.htm" : "report3c.htm"));
        for (const Paper& paper : {kA4Upright, kA5Upright}) {
            SCOPED_TRACE(std::string(sort) + ", " + paper.name);
            const PdfText text(print_to_file(paper, QStringLiteral("sorted.pdf")));
            for (int col : kPrintedColumns)
                EXPECT_TRUE(without_spaces(text.page_texts[0])
                                .contains(without_spaces(options.TextMatrix(0, col))));
            expect_within_margins(text, paper);
        }
    }
}

TEST_F(ReportPrinting, APdfOfEveryOtherReportPageHasEveryColumnOnThePaper) {
    using Tab = ReportWindowModel::Tab;
    const std::pair<Tab, const char*> pages[] = {{Tab::Overview, "report1.htm"},
                                                 {Tab::DetailedResults, "report2.htm"},
                                                 {Tab::MitigationQuantities, "report4.htm"}};
    for (const auto& [tab, page_name] : pages) {
        window->select_tab(tab);
        ASSERT_TRUE(shown(page_name));
        const QStringList headings = table_headings();
        ASSERT_FALSE(headings.isEmpty());
        for (const Paper& paper : {kA4Upright, kA4Landscape, kA5Upright}) {
            SCOPED_TRACE(std::string(page_name) + ", " + paper.name);
            const PdfText text(print_to_file(paper, QStringLiteral("page.pdf")));
            QString all;
            for (const QString& page : text.page_texts) all += without_spaces(page);
            for (const QString& heading : headings)
                EXPECT_TRUE(all.contains(without_spaces(heading))) << heading.toStdString();
            expect_within_margins(text, paper);
        }
    }
}

TEST_F(ReportPrinting, PaperGetsThePagesAsThePdfLaysThemOut) {
    window->select_tab(ReportWindowModel::Tab::MitigationPractices);
    ASSERT_TRUE(shown("report3a.htm"));
    for (const Paper& paper : {kA4Upright, kA4Landscape, kA5Upright}) {
        SCOPED_TRACE(paper.name);
        const QString laid_out = print_to_file(paper, QStringLiteral("laid_out.pdf"));
        // A printer that is no PDF file gets the pages painted; here they land in a PDF of
        // pictures to be looked at.
        QPrinter paper_printer;
        paper_printer.setResolution(150);
        set_up(paper_printer, paper);
        paper_printer.setOutputFormat(QPrinter::PdfFormat);
        paper_printer.setOutputFileName(out.filePath(QStringLiteral("painted.pdf")));
        ASSERT_TRUE(paint_web_page(*window->WebBrowser1()->page(), paper_printer));

        const PdfText laid_out_text(laid_out);
        const PdfText painted_text(paper_printer.outputFileName());
        EXPECT_EQ(painted_text.pages, laid_out_text.pages);
        EXPECT_NEAR(painted_text.page_size.width(), laid_out_text.page_size.width(), 1.5);
        EXPECT_NEAR(painted_text.page_size.height(), laid_out_text.page_size.height(), 1.5);
        // The borders and text of the first page stand where the PDF has them, to a millimetre.
        expect_same_place(page_picture(paper_printer.outputFileName(), 1),
                          page_picture(laid_out, 1));

        // Last page first, as the print dialog may ask.
        paper_printer.setPageOrder(QPrinter::LastPageFirst);
        ASSERT_TRUE(paint_web_page(*window->WebBrowser1()->page(), paper_printer));
        expect_same_place(page_picture(paper_printer.outputFileName(), 1),
                          page_picture(laid_out, laid_out_text.pages));
    }
}

}  // namespace
}  // namespace kestran
