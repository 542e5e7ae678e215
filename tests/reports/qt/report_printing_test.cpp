// Printing the report window's pages: to a PDF file, read back with poppler's tools, and on paper
// (a printer whose painted pages land in a PDF), compared with the PDF the browser lays out.
#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWebEngineView>

#include "dairy_report.h"
#include "event_waits.h"
#include "file_bytes.h"
#include "grid_titles.h"
#include "page_printing.h"
#include "print_onto_full_disk.h"
#include "printed_pdf.h"
#include "qt_print.h"
#include "report_window.h"
#include "small_disk.h"
#include "web_page_script.h"

namespace kestran {
namespace {

using test::kA4Landscape;
using test::kA4Upright;
using test::kA5Upright;
using test::Paper;
using test::PdfText;
using test::run_tool;
using test::wait_until;
using test::without_spaces;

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
        report = test::dairy_report(left_out);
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
        EXPECT_TRUE(test::set_up(printer, paper));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(name));
        EXPECT_TRUE(window->print_shown_page());
        return printer.outputFileName();
    }
    // The headings of every table on the shown page, as the browser shows them.
    QStringList table_headings() {
        return test::run_script(*window->WebBrowser1(),
                                "[...document.querySelectorAll('table')].flatMap(t => "
                                "[...t.rows[0].cells].map(c => c.innerText.trim()))"
                                ".filter(t => t.length > 0)")
            .toStringList();
    }

    FarmLeftOut left_out;
    std::unique_ptr<test::DairyReport> report;
    ScriptedDialogService dialogs;
    std::unique_ptr<Report1> window;
    QTemporaryDir out;
};

// File, Print with "Print to file" onto a full disk, over an earlier PDF or as a new file: the
// window tells that the page could not be printed, naming the file and the system's reason; the
// earlier file keeps its bytes and no new one is left.
TEST_F(ReportPrinting, APrintOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    test::SmallDisk disk(64 * 1024);
    if (!disk.mounted()) GTEST_SKIP() << disk.why_not().toStdString();
    const QString earlier = disk.filePath(QStringLiteral("earlier.pdf"));
    test::write_all(earlier, "the earlier print");
    disk.fill();
    for (const QString& path : {earlier, disk.filePath(QStringLiteral("new.pdf"))}) {
        SCOPED_TRACE(path.toStdString());
        dialogs = ScriptedDialogService();
        QPrinter& printer = window->printer();
        ASSERT_TRUE(test::set_up(printer, kA4Upright));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(window->print_shown_page());
        ASSERT_EQ(dialogs.asked().size(), 1u);
        const QString said = dialogs.asked()[0].prompt;
        EXPECT_TRUE(said.contains(path)) << said.toStdString();
        EXPECT_TRUE(said.contains(QStringLiteral("No space left on device"))) << said.toStdString();
        if (path == earlier)
            EXPECT_EQ(test::read_all(path), "the earlier print");
        else
            EXPECT_FALSE(QFile::exists(path));
    }
}

// Every print path of the report window onto a full disk, as the user takes it: File > Print,
// and File > Print Preview then the preview's own Print, on a page of tables and on the chart
// page, each to a new PDF file and over an earlier one (the table of
// `expect_print_onto_full_disk_told`).
TEST_F(ReportPrinting, EveryPrintPathOntoAFullDiskIsToldAndKeepsTheEarlierFile) {
    const QStringList print_dialog{QStringLiteral("print dialog")};
    const QStringList preview{QStringLiteral("preview"), QStringLiteral("print dialog")};
    const struct {
        ReportWindowModel::Tab tab;
        const char* page;
        const char* item;
        QStringList windows;
    } paths[] = {
        {ReportWindowModel::Tab::Overview, "report1.htm", "mnuFilePrint", print_dialog},
        {ReportWindowModel::Tab::Overview, "report1.htm", "mnuFilePrintPreview", preview},
        {ReportWindowModel::Tab::Charts, "chart1.htm", "mnuFilePrintPreview", preview},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(std::string(path.page) + ", " + path.item);
        window->select_tab(path.tab);
        ASSERT_TRUE(shown(QString::fromLatin1(path.page)));
        test::expect_print_onto_full_disk_told(
            [&] { window->findChild<QAction*>(QLatin1String(path.item))->trigger(); }, dialogs,
            path.windows);
    }
}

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
        test::expect_within_margins(text, paper);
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
            test::expect_within_margins(text, paper);
        }
    }
}

// The links that select a mitigation option are on screen, where they can be clicked, and on
// no paper.
TEST_F(ReportPrinting, TheSelectLinksOfTheMitigationOptionsAreLeftOffThePaper) {
    window->select_tab(ReportWindowModel::Tab::MitigationPractices);
    ASSERT_TRUE(shown("report3a.htm"));
    ASSERT_TRUE(test::run_script(*window->WebBrowser1(), "document.body.innerText")
                    .toString()
                    .contains("[Select]"));
    for (const Paper& paper : {kA4Upright, kA5Upright}) {
        SCOPED_TRACE(paper.name);
        const PdfText text(print_to_file(paper, QStringLiteral("options.pdf")));
        ASSERT_GT(text.pages, 0);
        for (const QString& page : text.page_texts)
            EXPECT_FALSE(without_spaces(page).contains(QStringLiteral("[Select]")))
                << page.toStdString();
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
            test::expect_within_margins(text, paper);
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
        ASSERT_TRUE(test::set_up(paper_printer, paper));
        paper_printer.setOutputFormat(QPrinter::PdfFormat);
        paper_printer.setOutputFileName(out.filePath(QStringLiteral("painted.pdf")));
        ASSERT_TRUE(
            paint_web_page(*window->WebBrowser1()->page(), paper_printer, kReportNarrowPaper));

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
        ASSERT_TRUE(
            paint_web_page(*window->WebBrowser1()->page(), paper_printer, kReportNarrowPaper));
        expect_same_place(page_picture(paper_printer.outputFileName(), 1),
                          page_picture(laid_out, laid_out_text.pages));
    }
}

// The dairy farm's report as a farm whose file ticks a component the core database lacks, and
// whose run left a calculation out, shows it.
class ReportPrintingLeftOut : public ReportPrinting {
  protected:
    ReportPrintingLeftOut() {
        left_out.items_not_in_core = {
            "the ticked component code \"S99\" names no component of the core database; it is "
            "not used"};
        left_out.calculations = left_out_notice(
            {"Dairy cows: slurry, calculation 3: no Emissions row for the modifier key "
             "\"-10-\", left out"});
    }
};

// What the figures leave out is printed with every page, above its first table.
TEST_F(ReportPrintingLeftOut, WhatTheFiguresLeaveOutIsPrintedAboveThem) {
    using Tab = ReportWindowModel::Tab;
    const std::pair<Tab, const char*> pages[] = {{Tab::Overview, "report1.htm"},
                                                 {Tab::DetailedResults, "report2.htm"},
                                                 {Tab::MitigationPractices, "report3a.htm"},
                                                 {Tab::MitigationQuantities, "report4.htm"}};
    for (const auto& [tab, page_name] : pages) {
        SCOPED_TRACE(page_name);
        window->select_tab(tab);
        ASSERT_TRUE(shown(page_name));
        const QString first_heading = without_spaces(table_headings().value(0));
        ASSERT_FALSE(first_heading.isEmpty());
        const PdfText text(print_to_file(kA4Upright, QStringLiteral("page.pdf")));
        ASSERT_FALSE(text.page_texts.isEmpty());
        const QString first_page = without_spaces(text.page_texts.front());
        const qsizetype table = first_page.indexOf(first_heading);
        for (const QString& said :
             {left_out.items_not_in_core.front(), left_out.calculations.summary,
              left_out.calculations.calculations.front()}) {
            const qsizetype at = first_page.indexOf(without_spaces(said));
            EXPECT_GE(at, 0) << said.toStdString();
            EXPECT_LT(at, table) << said.toStdString();
        }
    }
}

// The Charts tab draws the same figures and said nothing of what they leave out: it says it in
// the same words above the chart, on the screen and on paper.
TEST_F(ReportPrintingLeftOut, TheChartsTabSaysWhatItsFiguresLeaveOutAboveTheChart) {
    window->select_tab(ReportWindowModel::Tab::Charts);
    ASSERT_TRUE(shown("chart1.htm"));
    const auto js = [&](const char* script) {
        return test::run_script(*window->WebBrowser1(), QString::fromLatin1(script));
    };
    ASSERT_TRUE(wait_until([&] {
        return js("document.querySelectorAll('.highcharts-series-0 .highcharts-point').length")
                   .toInt() > 0;
    })) << "the chart is drawn";
    const QString above_chart =
        js("(() => { const chart = document.getElementById('container').getBoundingClientRect();"
           "return [...document.querySelectorAll('p, li')]"
           ".filter(e => e.getBoundingClientRect().bottom <= chart.top)"
           ".map(e => e.innerText).join('\\n'); })()")
            .toString();
    const PdfText text(print_to_file(kA4Upright, QStringLiteral("chart.pdf")));
    ASSERT_FALSE(text.page_texts.isEmpty());
    const QString first_page = without_spaces(text.page_texts.front());
    for (const QString& said :
         {left_out.items_not_in_core.front(), left_out.calculations.summary,
          left_out.calculations.heading, left_out.calculations.calculations.front()}) {
        EXPECT_TRUE(above_chart.contains(said)) << said.toStdString();
        EXPECT_TRUE(first_page.contains(without_spaces(said))) << said.toStdString();
    }
}

}  // namespace
}  // namespace kestran
