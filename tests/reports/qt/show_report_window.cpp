// Shows the report window over the dairy farm's report, to look at it as a user would:
// show_report_window [TAB [OPTION]] opens tab TAB (0 to 4) and, with OPTION, puts that option
// class into the basket. show_report_window TAB print FILE.pdf [landscape] prints the tab's page
// as File, Print to a PDF file does, on A4 upright or landscape, and ends.
#include <QApplication>
#include <QPrinter>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <cstdlib>

#include "dairy_report.h"
#include "dialog_service.h"
#include "held_keys.h"
#include "qt_dialog_service.h"
#include "question_guard.h"
#include "report_window.h"

int main(int argc, char** argv) {
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    auto report = kestran::test::dairy_report();
    if (!report) {
        std::fprintf(stderr, "the dairy farm's report could not be made\n");
        return 1;
    }
    kestran::QtDialogService dialogs;
    kestran::Report1 window({report->state,
                             report->zoom,
                             report->store,
                             dialogs,
                             report->grids(),
                             report->TreeView3,
                             report->folder(),
                             {}});
    window.show();
    if (argc > 1) {
        const auto& tabs = window.model().tabs();
        const size_t tab = std::strtoul(argv[1], nullptr, 10);
        if (tab < tabs.size()) window.select_tab(tabs[tab]);
    }
    if (argc > 3 && QLatin1String(argv[2]) == QLatin1String("print")) {
        QPrinter& printer = window.printer();
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(argc > 4 && QLatin1String(argv[4]) == QLatin1String("landscape")
                                       ? QPageLayout::Landscape
                                       : QPageLayout::Portrait);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromLocal8Bit(argv[3]));
        QTimer::singleShot(3000, &window,
                           [&window] { window.done(window.print_shown_page() ? 0 : 1); });
    } else if (argc > 2) {
        const QString option = QString::fromLocal8Bit(argv[2]);
        QTimer::singleShot(2000, &window, [&window, &report, option] {
            window.run_link(QUrl::fromLocalFile(report->folder() + "/" + option + ".xxx"));
        });
    }
    return window.exec();
}
