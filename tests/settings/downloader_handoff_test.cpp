/*
 * Tests the hand-off from the running program to a separate downloader kept in the program folder.
 * The fixture sends QSettings to a temporary folder and builds a temporary program folder with a
 * graphics subfolder. It swaps process start and program end for hooks that only record their
 * calls. download_trigger is checked for its confirmation question, the order of the keys it
 * writes, starting the downloader, ending the program, and its failure paths. consume_restart_flag
 * is checked for reading and clearing the flag, and copy_downloader_to_app_folder for installing
 * the waiting copy only when a signed manifest verifies.
 */
#include "downloader_handoff.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "file_bytes.h"
#include "program_state.h"
#include "recording_settings_store.h"
#include "settings_keys.h"
#include "unwritable_settings.h"
#include "update_manifest.h"
#include "update_signing.h"
#include "update_verifier.h"

namespace kestran {
namespace {

using test::read_all;
using test::RecordingSettingsStore;
using test::write_all;

// Notes, at each question, whether the waiting downloader copy was still there.
class WatchingDialogs : public ScriptedDialogService {
  public:
    explicit WatchingDialogs(QString watched) : watched_(std::move(watched)) {}
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        // Existence is checked before the scripted answer is returned, so each entry shows whether
        // the waiting copy was already removed by the time the user was asked.
        waiting_copy_when_asked.push_back(QFile::exists(watched_));
        return ScriptedDialogService::MsgBox(prompt, style, title);
    }
    // One entry per MsgBox call, in call order.
    std::vector<bool> waiting_copy_when_asked;

  private:
    QString watched_;
};

class DownloaderHandoffTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Both temporary folders must exist, or every path built from them below would be
        // meaningless.
        ASSERT_TRUE(settings_folder.isValid() && program.isValid());
        // User-scope INI settings go to the temporary folder, so a run never touches real
        // settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings_folder.path());
        // graphics is where a downloader copy waits before it is installed into the program
        // folder.
        ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("graphics")));
        // Records "path|arguments joined by spaces" instead of launching anything, and reports
        // success. For the installed downloader with no arguments this gives
        // ".../KESTRAN_Downloader|".
        hooks.start_process = [this](const QString& path, const QStringList& arguments) {
            started.push_back(path + QLatin1Char('|') + arguments.join(QLatin1Char(' ')));
            return true;
        };
        // Counts end requests so the test process keeps running.
        hooks.end_program = [this] { ++ended; };
    }
    QString path(const QString& name) const { return QDir(program.path()).filePath(name); }
    QString waiting() const { return path(QStringLiteral("graphics/KESTRAN_Downloader")); }
    QString installed() const { return path(QStringLiteral("KESTRAN_Downloader")); }

    QTemporaryDir settings_folder;
    QTemporaryDir program;
    ProgramState state;
    RecordingSettingsStore store;
    // Members are built in declaration order, so program already has its path here, and this
    // watched path matches waiting().
    WatchingDialogs dialogs{
        QDir(program.path()).filePath(QStringLiteral("graphics/KESTRAN_Downloader"))};
    HandoffHooks hooks;
    std::vector<QString> started;
    int ended = 0;
};

TEST_F(DownloaderHandoffTest, YesWritesTheKeysInOrderStartsTheDownloaderAndEnds) {
    struct Case {
        int item;
        const char* database;
        const char* software;
    };
    // Item 1 names the Database key and item 2 names the Software key.
    for (const Case& c : {Case{1, "1", "0"}, Case{2, "0", "1"}}) {
        SCOPED_TRACE(c.item);
        // The fixture is shared across passes, so the recorded writes and starts are reset each
        // time. ended is not reset, which is why it reaches 2 after the loop.
        store.writes.clear();
        started.clear();
        // The waiting copy is written again each pass because download_trigger removes it before
        // asking.
        write_all(waiting(), "new downloader");
        dialogs.answer_msgbox(msgbox::Yes);
        EXPECT_TRUE(download_trigger(c.item, state, store, dialogs, program.path(), hooks));
        EXPECT_EQ(dialogs.waiting_copy_when_asked.back(), false);
        // The restart flag is written first, then all three download keys are reset to 0, and only
        // then is the chosen key set to 1. Item 1 therefore ends with Database=1 and Software=0.
        const std::vector<QString> expected{"Settings/Restart_Flag=1", "Download/Database=0",
                                            "Download/Software=0", "Download/Updator=0",
                                            c.item == 1 ? QStringLiteral("Download/Database=1")
                                                        : QStringLiteral("Download/Software=1")};
        EXPECT_EQ(store.writes, expected);
        EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kDownload, "Database"),
                  c.database);
        EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kDownload, "Software"),
                  c.software);
        // The copy in the program folder is started, not the one in graphics, and it gets no
        // arguments.
        EXPECT_EQ(started, std::vector<QString>{installed() + QLatin1Char('|')});
        EXPECT_EQ(state.downloader_handoff, 1);
    }
    EXPECT_EQ(ended, 2);
    const auto& asked = dialogs.asked().back();
    EXPECT_EQ(asked.prompt, "This will close the software. Do you want to proceed?");
    EXPECT_EQ(asked.title, "Update software");
}

// A No answer still removes the waiting copy, and it is already gone when the question appears.
TEST_F(DownloaderHandoffTest, NoWritesNothingButTheWaitingCopyIsGone) {
    write_all(waiting(), "new downloader");
    dialogs.answer_msgbox(msgbox::No);
    EXPECT_FALSE(download_trigger(1, state, store, dialogs, program.path(), hooks));
    EXPECT_TRUE(store.writes.empty());
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(state.downloader_handoff, 0);
    EXPECT_FALSE(QFile::exists(waiting()));
    EXPECT_EQ(dialogs.waiting_copy_when_asked, std::vector<bool>{false});
}

// The downloader offers what the keys name: when the settings file does not take them, it is
// not started, the program stays open, and the file still holds the earlier hand-off's keys.
TEST_F(DownloaderHandoffTest, KeysTheFileDoesNotTakeLeaveTheProgramOpen) {
    // The settings already hold Database=1, Software=0 and Restart_Flag=0, and the file must still
    // hold them after the failed hand-off.
    test::BlockedMainSettings blocked(store, dialogs,
                                      {{settings::kDownload, "Database", "1"},
                                       {settings::kDownload, "Software", "0"},
                                       {settings::kSettings, "Restart_Flag", "0"}});
    ASSERT_TRUE(blocked.ready());
    // Answers are used in order: Yes for the confirmation, OK for the notice that follows.
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    // Item 2 would set Software=1, but the checks below expect the earlier values to remain.
    EXPECT_FALSE(download_trigger(2, state, store, dialogs, program.path(), hooks));
    EXPECT_EQ(blocked.prompts(),
              (std::vector<QString>{"This will close the software. Do you want to proceed?",
                                    test::BlockedMainSettings::told()}));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(state.downloader_handoff, 0);
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kDownload, "Database"), "1");
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kDownload, "Software"), "0");
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kSettings, "Restart_Flag"), "0");
}

// A downloader that does not start is told, and the program stays open with no restart pending.
TEST_F(DownloaderHandoffTest, ADownloaderThatDoesNotStartLeavesTheProgramOpen) {
    hooks.start_process = [](const QString&, const QStringList&) { return false; };
    dialogs.answer_msgbox(msgbox::Yes);
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(download_trigger(1, state, store, dialogs, program.path(), hooks));
    // Exactly two questions are asked: the confirmation and the start-failure notice.
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].prompt,
              QStringLiteral("The downloader \"%1\" could not be started, so the software stays "
                             "open.")
                  .arg(installed()));
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(state.downloader_handoff, 0);
    // After a failed start no restart is pending for the next launch.
    EXPECT_FALSE(consume_restart_flag(store));
}

TEST_F(DownloaderHandoffTest, AnItemWithoutAKeyDoesNothing) {
    write_all(waiting(), "new downloader");
    // Items 0 and 4 name no key. Unlike items 1 to 3, they ask nothing and leave the waiting copy
    // in place.
    for (int item : {0, 4})
        EXPECT_FALSE(download_trigger(item, state, store, dialogs, program.path(), hooks));
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(QFile::exists(waiting()));
}

TEST_F(DownloaderHandoffTest, TheNextStartConsumesTheRestartFlag) {
    // With no flag set, the call reports false and writes nothing.
    EXPECT_FALSE(consume_restart_flag(store));
    EXPECT_TRUE(store.writes.empty());
    dialogs.answer_msgbox(msgbox::Yes);
    // Item 3 names the Updator key.
    download_trigger(3, state, store, dialogs, program.path(), hooks);
    EXPECT_EQ(store.writes.back(), "Download/Updator=1");
    // The flag is consumed once: it reads as set, is written back as "0", and the next call sees
    // it cleared.
    EXPECT_TRUE(consume_restart_flag(store));
    EXPECT_EQ(store.GetSetting(settings::kMainApp, settings::kSettings, "Restart_Flag"), "0");
    EXPECT_FALSE(consume_restart_flag(store));
}

// A downloader waiting in graphics/ is installed only with a manifest and signature that list it.
TEST_F(DownloaderHandoffTest, AWaitingDownloaderIsInstalledOnlyWhenItVerifies) {
    // The verifier accepts only signatures made with this pair's secret key.
    const update::KeyPair keys = update::generate_key_pair();
    const update::UpdateVerifier verifier(keys.public_key);
    const QString graphics = path(QStringLiteral("graphics"));
    // Writes a manifest built from the graphics folder that lists KESTRAN_Downloader, plus a
    // signature over it made with the given pair's secret key.
    auto sign_waiting = [&](const update::KeyPair& with) {
        const std::optional<QByteArray> manifest =
            update::make_manifest_text(graphics, {QStringLiteral("KESTRAN_Downloader")});
        ASSERT_TRUE(manifest);
        write_all(QDir(graphics).filePath(update::kManifestName), *manifest);
        write_all(QDir(graphics).filePath(update::kSignatureName),
                  update::sign_manifest(*manifest, with.secret_key));
    };

    write_all(installed(), "old downloader");
    // With no waiting copy, nothing is installed.
    EXPECT_FALSE(copy_downloader_to_app_folder(program.path(), verifier, dialogs));

    write_all(waiting(), "new downloader");
    // A signature from a different key pair is refused.
    sign_waiting(update::generate_key_pair());
    EXPECT_FALSE(copy_downloader_to_app_folder(program.path(), verifier, dialogs));
    EXPECT_EQ(read_all(installed()), "old downloader");

    sign_waiting(keys);
    // The waiting bytes now differ from those the manifest was built from, so installation is
    // refused even with the right key.
    write_all(waiting(), "changed after signing");
    EXPECT_FALSE(copy_downloader_to_app_folder(program.path(), verifier, dialogs));
    EXPECT_EQ(read_all(installed()), "old downloader");
    EXPECT_TRUE(QFile::exists(waiting()));
    // A refused install leaves no ".part" file beside the installed downloader.
    EXPECT_FALSE(QFile::exists(installed() + ".part"));

    write_all(waiting(), "new downloader");
    sign_waiting(keys);
    // Once it verifies, the installed copy is replaced and made executable.
    EXPECT_TRUE(copy_downloader_to_app_folder(program.path(), verifier, dialogs));
    EXPECT_EQ(read_all(installed()), "new downloader");
    EXPECT_TRUE(QFileInfo(installed()).isExecutable());
    // None of the refusals above asked the user anything; they failed silently.
    EXPECT_TRUE(dialogs.asked().empty());

    // Without a key nothing verifies.
    write_all(installed(), "old downloader");
    EXPECT_FALSE(copy_downloader_to_app_folder(program.path(), update::UpdateVerifier(QByteArray()),
                                               dialogs));
    EXPECT_EQ(read_all(installed()), "old downloader");
}

TEST_F(DownloaderHandoffTest, AFailedCopyIsReportedWithItsNumber) {
    const update::UpdateVerifier verifier(update::generate_key_pair().public_key);
    // A directory stands where the waiting file should be. Unlike the silent refusals, this case
    // is reported in an OK box with an "Error: " prompt and an empty title.
    ASSERT_TRUE(QDir(program.path()).mkpath(QStringLiteral("graphics/KESTRAN_Downloader")));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(copy_downloader_to_app_folder(program.path(), verifier, dialogs));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_TRUE(dialogs.asked()[0].prompt.startsWith("Error: "));
    EXPECT_EQ(dialogs.asked()[0].title, "");
}

}  // namespace
}  // namespace kestran
