/*
 * Ties the wizard's progress page to the report. The bar is reset to 0 of 4, and the callbacks in
 * `actions` advance it and hide the page.
 */
#include "report_display.h"

namespace kestran {

void show_report_progress(RunProgress& progress, HtmlReportActions& actions) {
    const QString bar = QStringLiteral("ProgressBar_Rep2");
    progress.set_max(bar, 4);
    progress.set_value(bar, 0);
    // `progress` is held by reference and must outlive `actions`. `let_events_run` lets the bar
    // repaint between pages.
    actions.progress = [&progress, bar](int pages_written) {
        progress.set_value(bar, pages_written);
        progress.let_events_run();
    };
    actions.hide_progress_page = [&progress] {
        progress.set_visible(QStringLiteral("Frame2"), false);
    };
}

}  // namespace kestran
