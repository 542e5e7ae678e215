#pragma once

#include <QString>
#include <functional>

#include "dialog_service.h"
#include "report_display.h"
#include "report_window_model.h"
#include "settings_store.h"

class QWidget;

namespace kestran {

// The wizard's report: the pages of the run written into the program folder and shown in the
// report window `Report1`, modally over the wizard. The wizard asks what follows once it closes,
// through `ask_miti_calc_options` (the program's message dialog).
class ReportWindowDisplay : public ReportDisplay {
  public:
    ReportWindowDisplay(ReportZoom& zoom, SettingsStore& settings, DialogService& dialogs,
                        QString program_folder, std::function<int()> ask_miti_calc_options,
                        QWidget* parent);

    void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts& charts,
                     TreeModel& TreeView3, RunProgress& progress) override;
    int ask_miti_calc_options() override { return ask_miti_calc_options_(); }

  private:
    ReportZoom& zoom_;
    SettingsStore& settings_;
    DialogService& dialogs_;
    QString program_folder_;
    std::function<int()> ask_miti_calc_options_;
    QWidget* parent_;
};

}  // namespace kestran
