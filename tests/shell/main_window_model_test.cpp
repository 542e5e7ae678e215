/*
 * Tests the main window's logic with no real windows: which command each launcher pair (lv, exe1)
 * stands for, how a page link is classified, and a MainWindowModel wired to recording fakes. The
 * fixture's recording windows, recording opener and open-target lambda all append to one shared
 * log_, so a single list shows both what ran and in which order. Tests drive fireexe, file_open,
 * link_clicked, the help commands and the launcher bar. They then check that log together with the
 * pages shown, whether Edit and Run are available, the recent-file captions and the ProgramState
 * the model shares with its parts.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <cstdio>

#include "access_time.h"
#include "core_test_db.h"
#include "damaged_files.h"
#include "file_bytes.h"
#include "file_management.h"
#include "main_commands.h"
#include "page_links.h"
#include "settings_keys.h"
#include "unwritable_settings.h"
#include "shell_fakes.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::RecordingOpener;
using test::RecordingWindows;

// Pairs outside the mapped set give no command, including 0,0, a negative lv and one past the last
// exe1 of each lv group (1,4; 2,2; 3,5).
TEST(Fireexe, PairsAndTheirCommands) {
    const struct {
        int lv, exe1;
        std::optional<MainCommand> command;
    } cases[] = {
        {1, 1, MainCommand::Settings},
        {1, 2, MainCommand::DatabaseSearch},
        {1, 3, MainCommand::Administration},
        {2, 1, MainCommand::PolicyProject},
        {3, 1, MainCommand::OpenFarmAssessment},
        {3, 2, MainCommand::NewFarmAssessment},
        {3, 3, MainCommand::EditFarmAssessment},
        {3, 4, MainCommand::RunCurrentAssessment},
        {0, 0, std::nullopt},
        {1, 4, std::nullopt},
        {2, 2, std::nullopt},
        {3, 5, std::nullopt},
        {4, 1, std::nullopt},
        {-1, 1, std::nullopt},
    };
    // Streaming the pair names the failing case in gtest's output.
    for (const auto& c : cases)
        EXPECT_EQ(command_for(c.lv, c.exe1), c.command) << c.lv << "," << c.exe1;
}

TEST(ClassifyLink, WebAddressesCommandsAndPages) {
    const struct {
        const char* target;
        LinkAction action;
    } cases[] = {
        {"file:///opt/kestran/edit.xx2", LinkAction::EditAssessment},
        {"file:///opt/kestran/run.xx1", LinkAction::RunAssessment},
        {"file:///opt/kestran/run.XX1", LinkAction::RunAssessment},
        {"file:///opt/kestran/demo.xxx", LinkAction::ShowMe},
        {"file:///opt/kestran/update.uuu", LinkAction::CheckForUpdates},
        {"file:///opt/kestran/update.UuU", LinkAction::CheckForUpdates},
        {"file:///opt/kestran/welcome.htm", LinkAction::Follow},
        {"file:///opt/kestran/summary.htm", LinkAction::Follow},
        {"welcome.htm", LinkAction::Follow},
        // Web addresses go to the browser, whatever they end with.
        {"https://example.org/", LinkAction::OpenInBrowser},
        {"http://example.org/run.xx1", LinkAction::OpenInBrowser},
        {"HTTP://EXAMPLE.ORG/", LinkAction::OpenInBrowser},
        {"javascript:alert(1)", LinkAction::Refuse},
        {"ftp://example.org/file.htm", LinkAction::Refuse},
        {"data:text/html,hello", LinkAction::Refuse},
    };
    for (const auto& c : cases) EXPECT_EQ(classify_link(c.target), c.action) << c.target;
}

// The main window's logic over a program folder, with recording windows.
class MainWindow : public testing::Test {
  protected:
    // The user-scope settings file is removed first, so no value stored by an earlier run reaches
    // this test.
    void SetUp() override {
        QFile::remove(
            QSettings(QSettings::IniFormat, QSettings::UserScope, "KESTRAN", settings::kMainApp)
                .fileName());
        // files_db_path below points into dbases, so that folder must exist before the model uses
        // it.
        ASSERT_TRUE(QDir(program_.path()).mkpath("dbases"));
        // The state is built on the temporary core database first; the two paths set next then
        // override its defaults.
        state_ = test::state_on(core_);
        state_.files_db_path = program_.filePath("dbases/KESTRAN_Files.mdb");
        state_.documents_folder = files_.path();
        // The lambda is the model's way of opening a document or address, so help pages and web
        // links show up in log_ as "open <target>"; the fixed date and UK locale keep the page
        // stamp the same on every run.
        model_ = std::make_unique<MainWindowModel>(MainWindowModel::Parts{
            state_, opener_, dialogs_, settings_,
            [this](const QString& target) { log_ << "open " + target; }, program_.path(),
            PageStamp{"KESTRAN: Beta Version 1.1.5", [] { return QDate(2026, 3, 4); },
                      QLocale(QLocale::English, QLocale::UnitedKingdom)}});
        // attach comes last, after the model exists, and gives it the recording windows to report
        // pages and command availability to.
        model_->attach(&windows_);
    }

    // Creates an empty saved-farm database in the documents folder and returns its full path.
    QString farm_file(const QString& name) {
        const QString path = files_.filePath(name);
        create_farm_save_db(path);
        return path;
    }

    // Members are destroyed in reverse order, so model_, declared last, goes first, before the
    // state, stores and fakes it holds references to; log_ is declared before the two recorders
    // that are built on it.
    test::TempCoreDatabase core_;
    QTemporaryDir program_;
    QTemporaryDir files_;
    QStringList log_;
    RecordingWindows windows_{log_};
    RecordingOpener opener_{log_};
    ScriptedDialogService dialogs_;
    SettingsStore settings_;
    ProgramState state_;
    std::unique_ptr<MainWindowModel> model_;
};

TEST_F(MainWindow, DispatcherWithNoAssessmentOpen) {
    const struct {
        int lv, exe1;
        QStringList log;
        QString last_page;
    } cases[] = {
        {1, 1, {"settings"}, ""},
        {1, 2, {"search"}, ""},
        {1, 3, {"administration"}, ""},
        {2, 1, {"policy window", "update check"}, "welcome.htm"},
        {3, 1, {"assessment list"}, "welcome.htm"},
        {3, 2, {"wizard new"}, "welcome.htm"},
        // Edit and run do nothing while no assessment is open.
        {3, 3, {}, ""},
        {3, 4, {}, ""},
        {9, 9, {}, ""},
    };
    // Log, pages and update flag are reset for each case, so every case starts with nothing
    // recorded and no page shown.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lv << "," << c.exe1);
        log_.clear();
        windows_.pages.clear();
        state_.update_available = 0;
        model_->fireexe(c.lv, c.exe1);
        // The update check is stripped from both sides, so whether a case logs it is not compared
        // here.
        log_.removeAll("update check");
        QStringList expected = c.log;
        expected.removeAll("update check");
        EXPECT_EQ(log_, expected);
        // An empty expected page means the command showed no page at all.
        EXPECT_EQ(windows_.pages.isEmpty() ? QString() : windows_.pages.last(), c.last_page);
        // No case opens an assessment, so Edit and Run stay unavailable throughout.
        EXPECT_FALSE(windows_.commands_available);
    }
}

TEST_F(MainWindow, OpeningAFileMakesEditAndRunAvailable) {
    const QString farm = farm_file("Hill Farm.kmd");
    EXPECT_FALSE(windows_.commands_available);
    dialogs_.answer_file(farm);
    model_->file_open();
    // The recent list is 1-based: captions[1] is the newest entry.
    EXPECT_TRUE(windows_.commands_available);
    EXPECT_EQ(state_.current_assessment_path, farm);
    EXPECT_EQ(windows_.pages.last(), "summary.htm");
    EXPECT_TRUE(windows_.recent.captions[1].endsWith("Hill Farm.kmd"));
    // The open dialog's prompt carries the folder it starts in, "My KESTRAN Files" under the
    // documents folder.
    EXPECT_EQ(dialogs_.asked()[0].title, "Open Farm Assessment");
    EXPECT_EQ(dialogs_.asked()[0].prompt.toStdString(),
              files_.filePath("My KESTRAN Files").toStdString());

    model_->fireexe(3, 3);
    model_->fireexe(3, 4);
    EXPECT_EQ(log_, QStringList({"wizard edit Hill Farm.kmd", "wizard run Hill Farm.kmd"}));
    // wizard_mode is back at 0 once the edit and run wizards return.
    EXPECT_EQ(state_.wizard_mode, 0);

    // A new assessment closed without saving leaves none open.
    log_.clear();
    // on_wizard is unset here, so the new-assessment wizard saves nothing and no assessment is
    // left open afterwards.
    model_->fireexe(3, 2);
    EXPECT_EQ(log_, QStringList({"update check", "wizard new"}));
    EXPECT_FALSE(windows_.commands_available);
    EXPECT_TRUE(state_.current_assessment_path.isEmpty());
    EXPECT_EQ(windows_.pages.last(), "welcome.htm");
}

// The open farm's file replaced by a copy that still reads but fails SQLite's integrity check:
// Edit and Run each refuse it in the opening's words, naming it, and open no wizard; none is then
// open, the welcome page shown, and the file keeps its bytes.
TEST_F(MainWindow, EditAndRunRefuseAHeldFarmReplacedByADamagedCopy) {
    // Runs once for Edit (3) and once for Run (4); each pass makes the farm file again, because
    // the pass before removes it at its end.
    for (const int exe1 : {3, 4}) {
        SCOPED_TRACE(exe1);
        const QString farm = farm_file("Hill Farm.kmd");
        ASSERT_TRUE(model_->open_assessment_file(farm));
        model_->show_summary();
        const QString copy = files_.filePath("damaged copy.kmd");
        test::make_file_with_damaged_page(copy, "kmd");
        // POSIX rename replaces the held farm file in place, so the model still has that same path
        // open.
        ASSERT_EQ(
            ::rename(QFile::encodeName(copy).constData(), QFile::encodeName(farm).constData()), 0);
        // The bytes are kept to show that the refusal writes nothing to the damaged file.
        const QByteArray bytes = test::read_all(farm);
        log_.clear();
        // A fresh dialog service clears the prompts recorded so far, so exactly the one refusal
        // message is counted.
        dialogs_ = ScriptedDialogService();
        dialogs_.answer_msgbox(msgbox::OK);
        model_->fireexe(3, exe1);
        log_.removeAll("update check");
        EXPECT_TRUE(log_.isEmpty()) << log_.join(", ").toStdString();
        ASSERT_EQ(dialogs_.asked().size(), 1u);
        EXPECT_EQ(dialogs_.asked()[0].prompt,
                  kDamagedFileText.arg(farm, kFailsIntegrityCheckReason));
        EXPECT_EQ(dialogs_.asked()[0].title, kCannotOpenFileTitle);
        EXPECT_TRUE(state_.current_assessment_path.isEmpty());
        EXPECT_FALSE(windows_.commands_available);
        EXPECT_EQ(windows_.pages.last(), "welcome.htm");
        EXPECT_EQ(test::read_all(farm), bytes);
        QFile::remove(farm);
    }
}

TEST_F(MainWindow, AWizardThatSavesLeavesTheAssessmentOpen) {
    const QString farm = farm_file("Saved.kmd");
    // Setting the path inside the wizard stands for a save made there, so the model then sees an
    // open assessment and shows its summary.
    opener_.on_wizard = [&] { state_.current_assessment_path = farm; };
    model_->fireexe(3, 2);
    EXPECT_TRUE(windows_.commands_available);
    EXPECT_EQ(windows_.pages.last(), "summary.htm");
}

// Each window that can open, save or copy an assessment file leaves the File menu's recent
// items naming the files they open.
TEST_F(MainWindow, RecentFilesFollowEveryWindowThatRecordsAFile) {
    const struct {
        const char* name;
        // A pointer to one of the opener's hook members, so a single loop can drive each window's
        // hook in turn.
        std::function<void()> RecordingOpener::*hook;
        int lv, exe1;
    } cases[] = {
        {"Listed.kmd", &RecordingOpener::on_assessment_list, 3, 1},
        {"Saved in the wizard.kmd", &RecordingOpener::on_wizard, 3, 2},
        {"Saved as from a scenario.kmd", &RecordingOpener::on_policy_window, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString farm = farm_file(QString::fromUtf8(c.name));
        // The hook records the file as the windows do, with its name from the path and an updated
        // access time.
        opener_.*c.hook = [&] {
            remember_recent_file(state_, file_name_from_path(farm, 1), QString(), farm);
            touch_access_time(farm);
        };
        model_->fireexe(c.lv, c.exe1);
        // Clearing the hook keeps the following cases' commands from recording this file a second
        // time.
        opener_.*c.hook = nullptr;
        EXPECT_TRUE(windows_.recent.captions[1].endsWith(QString::fromUtf8(c.name)));
        EXPECT_EQ(state_.recent_files[1], farm);
    }
    // The item opens the file its caption names.
    EXPECT_TRUE(windows_.recent.captions[3].endsWith("Listed.kmd"));
    model_->open_recent_file(3);
    EXPECT_TRUE(state_.current_assessment_path.endsWith("Listed.kmd"));
}

TEST_F(MainWindow, AFileThatCannotBeOpenedKeepsThePreviousAssessment) {
    const QString farm = farm_file("Kept.kmd");
    ASSERT_TRUE(model_->open_assessment_file(farm));
    QFile damaged(files_.filePath("damaged.kmd"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a database");
    damaged.close();

    // Each attempt asks twice, the file dialog and then one message naming the path, and leaves
    // Kept.kmd open with Edit and Run still available.
    for (const QString& path : {files_.filePath("missing.kmd"), files_.filePath("damaged.kmd")}) {
        dialogs_ = ScriptedDialogService();
        dialogs_.answer_file(path);
        dialogs_.answer_msgbox(msgbox::OK);
        model_->file_open();
        ASSERT_EQ(dialogs_.asked().size(), 2u);
        EXPECT_TRUE(dialogs_.asked()[1].prompt.contains(path)) << path.toStdString();
        EXPECT_EQ(state_.current_assessment_path, farm);
        EXPECT_TRUE(windows_.commands_available);
    }

    // Cancelling the dialog changes nothing either.
    dialogs_ = ScriptedDialogService();
    // An empty answer is how the scripted file dialog cancels.
    dialogs_.answer_file("");
    model_->file_open();
    EXPECT_EQ(state_.current_assessment_path, farm);
}

TEST_F(MainWindow, PageLinksRunCommandsOrGoToTheBrowser) {
    // Links are matched as file URLs under the program folder, the form the page view hands over.
    const QString folder = QUrl::fromLocalFile(program_.path()).toString();
    // link_clicked returns true only when the page view should go on and load the target;
    // commands, browser links and refused links all return false.
    EXPECT_TRUE(model_->link_clicked(folder + "/welcome.htm"));
    // Edit and run links do nothing while no assessment is open; the page stays.
    EXPECT_FALSE(model_->link_clicked(folder + "/edit.xx2"));
    EXPECT_FALSE(model_->link_clicked(folder + "/run.XX1"));
    EXPECT_TRUE(log_.isEmpty());
    EXPECT_FALSE(model_->link_clicked(folder + "/demo.xxx"));
    EXPECT_FALSE(model_->link_clicked(folder + "/update.uuu"));
    EXPECT_FALSE(model_->link_clicked("https://example.org/page"));
    // demo.xxx opens the help contents page through the open lambda, and update.uuu opens the
    // settings at its updates part.
    EXPECT_EQ(log_, QStringList({"open " + program_.filePath("help/SM_contents1.htm"),
                                 "settings updates", "open https://example.org/page"}));

    ASSERT_TRUE(model_->open_assessment_file(farm_file("Linked.kmd")));
    log_.clear();
    EXPECT_FALSE(model_->link_clicked(folder + "/run.xx1"));
    EXPECT_EQ(log_, QStringList({"wizard run Linked.kmd"}));
}

TEST_F(MainWindow, HelpAndLogosOpenTheirPages) {
    model_->help_website();
    model_->funding_body_website();
    model_->help_about();
    model_->help_check_for_updates();
    // No web site of its own: both logos open the help's page about the program.
    const QString about = "open " + program_.filePath("help/about.htm");
    // Both logo commands open the same help page, help_about shows the about box, and checking for
    // updates opens the settings on its updates part.
    EXPECT_EQ(log_, QStringList({about, about, "about", "settings updates"}));
}

TEST_F(MainWindow, ExitStoresTheOpenLauncherSection) {
    LauncherBar& bar = model_->launcher();
    // A nonzero open height gives the bar's sections something to animate over; step() returns
    // true while a move is still under way.
    bar.set_open_height(3000);
    const auto stored = [&] {
        model_->store_open_launcher_section();
        return settings_.GetSetting(settings::kMainApp, settings::kSettings, "Outlook_Frame");
    };
    // With no section open the stored value is "0"; once the policy section has opened it is "2",
    // and the state's outlook_pane follows it.
    EXPECT_EQ(stored(), "0");
    bar.header_click(LauncherBar::kPolicy);
    while (bar.step()) {
    }
    EXPECT_EQ(stored(), "2");
    EXPECT_EQ(state_.outlook_pane, 2);
    // Still closing: still stored.
    bar.header_click(LauncherBar::kPolicy);
    bar.step();
    EXPECT_EQ(stored(), "2");
    while (bar.step()) {
    }
    EXPECT_EQ(stored(), "0");
}

TEST_F(MainWindow, ALauncherSectionTheSettingsFileDoesNotTakeIsTold) {
    // The blocked settings file refuses the write of Outlook_Frame; storing then shows the single
    // "told" prompt, and the state's outlook_pane stays 0 instead of taking the new section.
    test::BlockedMainSettings blocked(settings_, dialogs_,
                                      {{settings::kSettings, "Outlook_Frame", "0"}});
    ASSERT_TRUE(blocked.ready());
    dialogs_.answer_msgbox(msgbox::OK);
    LauncherBar& bar = model_->launcher();
    bar.set_open_height(3000);
    bar.header_click(LauncherBar::kPolicy);
    while (bar.step()) {
    }
    model_->store_open_launcher_section();
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    EXPECT_EQ(state_.outlook_pane, 0);
}

}  // namespace
}  // namespace kestran
