#pragma once

#include <QString>

#include "dialog_service.h"
#include "report_display.h"
#include "report_window_model.h"
#include "settings_store.h"

class QWidget;

namespace kestran {

// The wizard's report: the pages of the run written into the program folder and shown in the
// report window `Report1`, modally over the wizard. The wizard asks what follows once it closes.
class ReportWindowDisplay : public ReportDisplay {
  public:
    ReportWindowDisplay(ReportZoom& zoom, SettingsStore& settings, DialogService& dialogs,
                        QString program_folder, QWidget* parent);

    void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts& charts,
                     TreeModel& TreeView3) override;

  private:
    ReportZoom& zoom_;
    SettingsStore& settings_;
    DialogService& dialogs_;
    QString program_folder_;
    QWidget* parent_;
};

}  // namespace kestran
