#include "qt_startup_windows.h"

#include <QDir>

#include "about_box.h"
#include "help_pages.h"
#include "main_window.h"
#include "screen_filling.h"
#include "shell_open.h"

namespace kestran {

QtStartupWindows::QtStartupWindows(QString program_folder, DialogService& dialogs)
    : program_folder_(std::move(program_folder)), dialogs_(dialogs) {}

QtStartupWindows::~QtStartupWindows() = default;

MainWindowView& QtStartupWindows::load_main_window(MainWindowModel& model) {
    main_window_ = std::make_unique<MainWindow>(model, program_folder_);
    return *main_window_;
}

void QtStartupWindows::show_main_window() {
    fill_screen(*main_window_);
    main_window_->show();
}

void QtStartupWindows::show_about_box(ProgramState& state, SettingsStore& settings) {
    AboutBox box(state, settings, QDir(program_folder_).filePath(QStringLiteral("graphics")),
                 [this] { open_outside(help_page_path(program_folder_, kAboutPage), dialogs_); });
    box.exec();
}

}  // namespace kestran
