#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "dialog_service.h"
#include "file_management.h"
#include "launcher_bar.h"
#include "main_commands.h"
#include "main_pages.h"
#include "page_area.h"
#include "program_state.h"
#include "settings_store.h"
#include "window_opener.h"

namespace kestran {

// The main window as its logic sees it: the form implements this over its widgets.
class MainWindowView : public PageArea {
  public:
    // The hourglass over the window's content while a file is read.
    virtual void set_busy(bool busy) = 0;
    // Launcher items 3 and 4 of the Farm Assessment section ghosted, and the Edit and Run menu
    // items disabled, while `available` is false.
    virtual void assessment_commands_changed(bool available) = 0;
    // The recent-file items of the File menu.
    virtual void recent_files_changed(const RecentFilesMenu& menu) = 0;
    // The about box, modal.
    virtual void show_about_box() = 0;
};

// The main window's logic: the dispatcher, the File and Help commands, the page links and what
// the window shows of the open assessment.
class MainWindowModel : public PageArea {
  public:
    // Opens a file, folder or web page outside the program (the shell-open routine), saying so
    // when it cannot.
    using ExternalOpener = std::function<void(const QString& target)>;

    struct Parts {
        ProgramState& state;
        WindowOpener& windows;
        DialogService& dialogs;
        SettingsStore& settings;
        ExternalOpener open_externally;
        QString program_folder;
        PageStamp stamp = PageStamp::program();
    };

    explicit MainWindowModel(Parts parts);

    // The form over this model; every change it must show reaches it from then on.
    void attach(MainWindowView* view);

    // Runs the command of a pair; any other pair does nothing.
    void fireexe(int lv, int exe1);

    bool assessment_commands_available() const { return commands_available_; }
    void set_assessment_commands(bool available);

    // Makes the file the current assessment (one message naming it when it cannot be opened:
    // the previous assessment, or none, stays open) and, on success, makes Edit and Run
    // available and rebuilds the recent-file items. True when the file is open.
    bool open_assessment_file(const QString& path);
    // File > Open Assessment File.
    void file_open();
    // The recent-file item n (1..4).
    void open_recent_file(int n);
    // The recent-file items from the assessment list.
    void refresh_recent_files();
    // The assessment list and the policy window, modal. Both can open, save or copy assessment
    // files, so the recent-file items are rebuilt once they close; the policy window closes the
    // assessment that was open, and Edit and Run follow.
    void open_assessment_list();
    void open_policy_window();

    // Shows the summary of the open assessment (or the welcome page) with the busy pointer,
    // then brings Edit and Run in line with whether an assessment is open.
    void show_summary();

    // The help's contents page.
    void help_show_me();
    void help_about();
    // The product's and the funding body's pages: the help's page about the program.
    void help_website();
    void funding_body_website();
    void help_check_for_updates();

    // A link of the page area: runs its command or hands a web address to the browser. True
    // when the link is a page the area shows instead. The page area calls this once the browser
    // has dropped the navigation, since a command may open a modal window.
    bool link_clicked(const QString& target);

    // Exit and close: stores the launcher section that is open (or still moving) as
    // "Outlook_Frame". The caller then ends the program.
    void store_open_launcher_section();

    // A launcher item chosen (mouse release or Enter).
    void launcher_command(std::pair<int, int> pair) { fireexe(pair.first, pair.second); }

    MainPages& pages() { return pages_; }
    LauncherBar& launcher() { return launcher_; }
    ProgramState& state() { return parts_.state; }
    SettingsStore& settings() { return parts_.settings; }
    DialogService& dialogs() { return parts_.dialogs; }
    void open_externally(const QString& target) { parts_.open_externally(target); }

    // PageArea, forwarded to the form.
    void navigate(const QString& page_file) override;
    void repaint() override;

  private:
    void run_command(MainCommand command);
    void run_wizard(WizardOpening opening);
    // Edit and Run read the file the window holds, which another program may have replaced or
    // damaged since it was opened: it is taken in only as an opening would take it, or refused
    // in the opening's words, and then none is open. True when refused.
    bool held_assessment_refused();
    // Opens the file as the current assessment and shows its summary. When either stops part
    // way, the failure is told and the assessment open before is open and shown again, or none.
    void open_and_show(const QString& path);

    struct OpenAssessment {
        QString path;
        QString farm_name;
    };
    OpenAssessment open_assessment() const;
    void make_open(const OpenAssessment& assessment);
    // `show_summary` after a command. When the summary stops part way (its page left saying
    // "Opening file..."), the failure is told and `fallback` is made the open assessment and
    // shown instead, or else none, so that the page, Edit and Run never stand for a file whose
    // summary was not read.
    void show_summary_or(const OpenAssessment& fallback);

    Parts parts_;
    MainPages pages_;
    LauncherBar launcher_;
    MainWindowView* view_ = nullptr;
    bool commands_available_ = false;
};

}  // namespace kestran
