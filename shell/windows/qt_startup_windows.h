#pragma once

#include <memory>

#include "startup.h"

namespace kestran {

class MainWindow;

// The start-up's windows as Qt forms: the main window, which it keeps for the program's life,
// and the about box.
class QtStartupWindows : public StartupWindows {
  public:
    // `dialogs` tells the user when the about box's page cannot be shown.
    QtStartupWindows(QString program_folder, DialogService& dialogs);
    ~QtStartupWindows() override;

    MainWindowView& load_main_window(MainWindowModel& model) override;
    void show_main_window() override;
    void show_about_box(ProgramState& state, SettingsStore& settings) override;

    MainWindow* main_window() const { return main_window_.get(); }

  private:
    QString program_folder_;
    DialogService& dialogs_;
    std::unique_ptr<MainWindow> main_window_;
};

}  // namespace kestran
