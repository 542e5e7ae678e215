/*
 * Writes the welcome and summary pages as files in the program folder through a PageWriter, then
 * points the page area at them. The summary first shows a loading page, then reads the open
 * assessment's items into the held store. If that read fails, the open assessment is cleared and
 * the welcome page is shown in its place. The welcome page runs the silent update check at most
 * once per run and keeps its outcome in the shared program state.
 */
#include "main_pages.h"

#include <QDir>

#include "database_error.h"
#include "summary_page.h"
#include "welcome_page.h"

namespace kestran {
namespace {

const QString kWelcomePage = QStringLiteral("welcome.htm");
const QString kSummaryPage = QStringLiteral("summary.htm");

}  // namespace

MainPages::MainPages(ProgramState& state, WindowOpener& windows, DialogService& dialogs,
                     PageArea& area, QString program_folder, PageStamp stamp)
    : state_(state),
      windows_(windows),
      dialogs_(dialogs),
      area_(area),
      program_folder_(std::move(program_folder)),
      stamp_(std::move(stamp)) {}

QString MainPages::page_path(const QString& name) const {
    return QDir(program_folder_).filePath(name);
}

void MainPages::report_page_failure(const PageWriter& page) {
    dialogs_.MsgBox(page.error(), msgbox::OKOnly | msgbox::Exclamation,
                    QStringLiteral("Cannot proceed"));
}

void MainPages::show_welcome_page() {
    // A value of 0 means not yet asked. The check sets 1 when an update is listed and 2 otherwise,
    // so any later call skips it.
    if (state_.update_available == 0) {
        state_.silent_update_check = 1;
        state_.update_available =
            windows_.silent_update_check() == UpdateCheckResult::UpdateListed ? 1 : 2;
    }
    PageWriter page(stamp_);
    if (write_welcome_page(page, page_path(kWelcomePage), state_.update_available))
        area_.navigate(page_path(kWelcomePage));
    else
        report_page_failure(page);
    // Cleared on every call, whether or not this call set it and whether or not the page was
    // written.
    state_.silent_update_check = 0;
}

void MainPages::show_assessment_summary() {
    {
        // The scope closes the loading writer before anything else is written. The loading page is
        // shown only if its write succeeded, and a failed write here is not reported.
        PageWriter loading(stamp_);
        if (write_loading_page(loading, page_path(kSummaryPage)))
            area_.navigate(page_path(kSummaryPage));
    }
    if (state_.current_assessment_path.isEmpty()) {
        show_welcome_page();
        return;
    }
    // Repaints so the loading page is drawn before the items are read.
    area_.repaint();
    try {
        items_ = load_assessment_items(state_);
    } catch (const DatabaseError& error) {
        dialogs_.MsgBox(QStringLiteral("The farm assessment file \"%1\" cannot be read: %2")
                            .arg(state_.current_assessment_path, QString::fromUtf8(error.what())),
                        msgbox::OKOnly | msgbox::Exclamation, QStringLiteral("Cannot open file"));
        // Path, farm name and store are all emptied, so state, store and the welcome page agree
        // that nothing is open.
        state_.current_assessment_path.clear();
        state_.current_farm_name.clear();
        items_ = AssessmentItems();
        show_welcome_page();
        return;
    }
    PageWriter page(stamp_);
    if (write_summary_page(page, page_path(kSummaryPage), state_.current_assessment_path,
                           state_.current_farm_name, items_, state_.decimal_char()))
        area_.navigate(page_path(kSummaryPage));
    else
        report_page_failure(page);
}

}  // namespace kestran
