#pragma once

#include <QString>

#include "assessment_summary.h"
#include "dialog_service.h"
#include "page_area.h"
#include "page_writer.h"
#include "program_state.h"
#include "window_opener.h"

namespace kestran {

// The two pages of the main window's page area: the welcome page while no assessment is open,
// the summary of the open one otherwise. Pages are written into the program folder and then
// shown. Holds the main window's assessment-item store, which each summary rewrites.
class MainPages {
  public:
    MainPages(ProgramState& state, WindowOpener& windows, DialogService& dialogs, PageArea& area,
              QString program_folder, PageStamp stamp = PageStamp::program());

    // Writes and shows "welcome.htm". The first call of a run asks the update check first and
    // keeps its outcome in `update_available` (1 listed, 2 none); later calls reuse it.
    void show_welcome_page();

    // Shows "Opening file...", then the summary of `current_assessment_path` as "summary.htm",
    // or the welcome page when no assessment is open. A file that cannot be read is named in one
    // message and closed: the welcome page shows and no assessment is open.
    void show_assessment_summary();

    const AssessmentItems& assessment_item_store() const { return items_; }
    QString page_path(const QString& name) const;
    const PageStamp& stamp() const { return stamp_; }

  private:
    void report_page_failure(const PageWriter& page);

    ProgramState& state_;
    WindowOpener& windows_;
    DialogService& dialogs_;
    PageArea& area_;
    QString program_folder_;
    PageStamp stamp_;
    AssessmentItems items_;
};

}  // namespace kestran
