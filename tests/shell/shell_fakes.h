/*
 * Test doubles for the window opener and the start-up's windows. Each writes a short entry to one
 * QStringList that the test owns, so a single log shows the order of loading, showing and opening
 * across both. The opener's callbacks run while a window counts as open, which lets a test act in
 * the middle of that flow. RecordingWindows serves as its own main window view. It keeps the pages
 * it is sent to apart from the log, and stores busy, command and recent-files state for tests to
 * read.
 */
#pragma once

#include <QFileInfo>
#include <QStringList>

#include "main_window_model.h"
#include "startup.h"
#include "window_opener.h"

namespace kestran::test {

// Records every window the logic opens, in order, into one shared log.
class RecordingOpener : public WindowOpener {
  public:
    explicit RecordingOpener(QStringList& log) : log_(log) {}

    // The value the silent update check returns, so a test picks whether an update is listed.
    UpdateCheckResult outcome = UpdateCheckResult::NoUpdate;
    std::function<void()> on_wizard;  // what the wizard does while open
    std::function<void()> on_assessment_list;
    std::function<void()> on_policy_window;
    std::function<void()> on_administration;

    void open_wizard(WizardOpening opening, const QString& file) override {
        // Indexed by the opening's integer value, so the entries must follow the enum's order.
        static const char* const names[] = {"new", "edit", "run"};
        // An empty file gives "wizard new " and trimmed() drops the trailing space, giving "wizard
        // new".
        log_ << QStringLiteral("wizard %1 %2")
                    .arg(QLatin1String(names[static_cast<int>(opening)]),
                         QFileInfo(file).fileName())
                    .trimmed();
        if (on_wizard) on_wizard();
    }
    void open_settings() override { log_ << "settings"; }
    void open_settings_for_updates() override { log_ << "settings updates"; }
    UpdateCheckResult silent_update_check() override {
        log_ << "update check";
        return outcome;
    }
    void open_assessment_list() override {
        log_ << "assessment list";
        if (on_assessment_list) on_assessment_list();
    }
    void open_policy_window() override {
        log_ << "policy window";
        if (on_policy_window) on_policy_window();
    }
    void open_database_search(bool bookmarks_tab) override {
        log_ << (bookmarks_tab ? "search bookmarks" : "search");
    }
    void open_administration() override {
        log_ << "administration";
        if (on_administration) on_administration();
    }

  private:
    // A reference only, so the test's list must outlive this object; the same holds in
    // RecordingWindows.
    QStringList& log_;
};

// The main window and the start-up's own windows, recording into the same log; pages shown are
// kept apart by their file names.
class RecordingWindows : public StartupWindows, public MainWindowView {
  public:
    explicit RecordingWindows(QStringList& log) : log_(log) {}

    QStringList pages;
    bool busy = false;
    bool commands_available = false;
    RecentFilesMenu recent;

    // Returns itself, so later view calls land on this same recorder.
    MainWindowView& load_main_window(MainWindowModel&) override {
        log_ << "load main";
        return *this;
    }
    void show_main_window() override { log_ << "show main"; }
    void show_about_box(ProgramState&, SettingsStore&) override { log_ << "about"; }

    // Only the file name is kept, so "/p/welcome.htm" is recorded as "welcome.htm".
    void navigate(const QString& page_file) override { pages << QFileInfo(page_file).fileName(); }
    void repaint() override {}
    void set_busy(bool on) override { busy = on; }
    void assessment_commands_changed(bool available) override { commands_available = available; }
    void recent_files_changed(const RecentFilesMenu& menu) override { recent = menu; }
    // This overload logs the same "about" as the start-up's, so the log cannot tell them apart.
    void show_about_box() override { log_ << "about"; }

  private:
    QStringList& log_;
};

}  // namespace kestran::test
