#include "downloader_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <set>

#include "downloader.h"
#include "http_test_server.h"
#include "qt_print.h"
#include "shown_icons.h"
#include "typed_words.h"
#include "update_server.h"
#include "update_signing.h"

namespace kestran::downloader {
namespace {

// The window only forwards: these check that its events reach the logic as the click protocol
// wants them (a command on release or Enter, nothing from a ghosted item).
class DownloaderWindowTest : public testing::Test {
  protected:
    void SetUp() override {
        Downloader::Setup setup;
        setup.program_folder = dir_.path();
        setup.dialogs = &dialogs_;
        setup.start_program = [](const QString&, const QStringList&) { return true; };
        downloader_ = std::make_unique<Downloader>(std::move(setup));
        window_ = std::make_unique<DownloaderWindow>(*downloader_);
        dialogs_.answer_msgbox(msgbox::OK);  // no server: the probe's warning
        downloader_->fill_download_list({true, true, false});
        window_->show();
        commands_ = window_->findChild<QListWidget*>("ListView1");
        ASSERT_NE(commands_, nullptr);
    }
    void click(int row) {
        const QPoint at = commands_->visualItemRect(commands_->item(row)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, commands_->viewport()->mapToGlobal(at),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(commands_->viewport(), &press);
        EXPECT_EQ(dialogs_.asked().size(), asked_before_) << "a command ran on the press";
        QMouseEvent release(QEvent::MouseButtonRelease, at, commands_->viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(commands_->viewport(), &release);
        QApplication::processEvents();
    }

    QTemporaryDir dir_;
    ScriptedDialogService dialogs_;
    std::unique_ptr<Downloader> downloader_;
    std::unique_ptr<DownloaderWindow> window_;
    QListWidget* commands_ = nullptr;
    std::size_t asked_before_ = 1;
};

TEST_F(DownloaderWindowTest, ShowsTheItemsAndCommands) {
    const auto* grid = window_->findChild<QTableWidget*>("MSFlexGrid1");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, column::Description)->text(), "KESTRAN Database (0 MB)");
    EXPECT_EQ(grid->item(1, column::State)->text(), "Unavailable");
    // Why an item is unavailable shows where the pointer rests on its row.
    EXPECT_EQ(grid->item(1, column::State)->toolTip(), "No update server address is set");
    EXPECT_EQ(grid->item(1, column::Description)->toolTip(), "No update server address is set");
    EXPECT_FALSE(grid->isColumnHidden(column::State));
    EXPECT_TRUE(grid->isColumnHidden(column::Remote));
    ASSERT_EQ(commands_->count(), 3);
    EXPECT_EQ(commands_->item(0)->text(), "Download");
    EXPECT_EQ(commands_->item(2)->text(), "Close");
    EXPECT_EQ(window_->windowTitle(), Downloader::base_caption());
    // The window refreshes on every change of the downloader: its three pictures are made once.
    std::set<qint64> icons;
    test::add_shown_icons(*commands_->model(), icons);
    emit downloader_->changed();
    test::add_shown_icons(*commands_->model(), icons);
    EXPECT_EQ(icons.size(), 3u);
}

// The test button lies in the frame of the working controls, which never shows.
TEST_F(DownloaderWindowTest, TheTestButtonIsHiddenAndDisabledByItsClick) {
    auto* button = window_->findChild<QPushButton*>("Command1");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parentWidget()->objectName(), "Frame2");
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(button->isEnabled());
    button->click();
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(dialogs_.asked().size(), asked_before_);
}

TEST_F(DownloaderWindowTest, ReleaseOverCloseAsksTheRestartQuestion) {
    dialogs_.answer_msgbox(msgbox::Cancel);
    click(2);
    ASSERT_EQ(dialogs_.asked().size(), 2u);
    EXPECT_EQ(dialogs_.asked().back().title, "KESTRAN Software Restart");
    EXPECT_TRUE(window_->isVisible());

    // Enter on the selected item does the same; No ends the program and closes the window.
    dialogs_.answer_msgbox(msgbox::No);
    commands_->setCurrentRow(2);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(commands_, &enter);
    ASSERT_EQ(dialogs_.asked().size(), 3u);
    EXPECT_FALSE(window_->isVisible());
}

// The keys move the selected item and start nothing; Enter then runs the item highlighted.
TEST_F(DownloaderWindowTest, TheKeysSelectTheItemThatEnterRuns) {
    commands_->setFocus();
    // The list lays its items out once the event loop runs, as it has when the user can reach it.
    QApplication::processEvents();
    for (const auto& [key, item] : std::vector<std::pair<Qt::Key, int>>{
             {Qt::Key_End, 3}, {Qt::Key_Left, 2}, {Qt::Key_Right, 3}}) {
        SCOPED_TRACE(item);
        QTest::keyClick(commands_, key);
        EXPECT_EQ(commands_->currentRow(), item - 1);
        EXPECT_EQ(downloader_->selected_item, item);
        EXPECT_EQ(dialogs_.asked().size(), asked_before_);
    }
    dialogs_.answer_msgbox(msgbox::Cancel);
    QTest::keyClick(commands_, Qt::Key_Return);
    ASSERT_EQ(dialogs_.asked().size(), asked_before_ + 1);
    EXPECT_EQ(dialogs_.asked().back().title, "KESTRAN Software Restart");
}

// A word typed at a user's pace selects the item it reached once the typing pauses, and starts
// nothing; Enter then runs it.
TEST_F(DownloaderWindowTest, AWordTypedSelectsTheItemItReachedAndStartsNothing) {
    commands_->setFocus();
    QApplication::processEvents();
    QTest::keyClick(commands_, Qt::Key_Home);
    ASSERT_EQ(downloader_->selected_item, 1);
    test::send_keys(*window_, test::word_keys(QStringLiteral("close")),
                    [&] { return downloader_->selected_item == 3; });
    EXPECT_EQ(downloader_->selected_item, 3);
    EXPECT_EQ(commands_->currentRow(), 2);
    EXPECT_EQ(dialogs_.asked().size(), asked_before_);
    dialogs_.answer_msgbox(msgbox::Cancel);
    QTest::keyClick(commands_, Qt::Key_Return);
    ASSERT_EQ(dialogs_.asked().size(), asked_before_ + 1);
    EXPECT_EQ(dialogs_.asked().back().title, "KESTRAN Software Restart");
}

TEST_F(DownloaderWindowTest, GhostedItemsIgnoreClicksAndTheCloseBoxAsks) {
    downloader_->ListView1[2].Ghosted = true;
    emit downloader_->changed();
    EXPECT_FALSE(commands_->item(2)->flags().testFlag(Qt::ItemIsEnabled));
    click(2);
    EXPECT_EQ(dialogs_.asked().size(), 1u);

    downloader_->ListView1[2].Ghosted = false;
    emit downloader_->changed();
    dialogs_.answer_msgbox(msgbox::Cancel);
    window_->close();
    ASSERT_EQ(dialogs_.asked().size(), 2u);
    EXPECT_EQ(dialogs_.asked().back().title, "KESTRAN Software Restart");
    EXPECT_TRUE(window_->isVisible());
}

// The dialogs of a run, which note the window's caption at each question.
class CaptionNotingDialogs : public ScriptedDialogService {
  public:
    int MsgBox(const QString& prompt, int style, const QString& title) override {
        captions << (window ? window->windowTitle() : QString());
        return ScriptedDialogService::MsgBox(prompt, style, title);
    }
    const QWidget* window = nullptr;
    QStringList captions;
};

// A program folder to update and a server publishing files for it, of which the signed list
// names those given to `sign`.
class PublishedUpdate {
  public:
    test::HttpTestServer server;
    QTemporaryDir program;

    PublishedUpdate() {
        QDir(program.path()).mkpath(QStringLiteral("graphics"));
        server.serve(QStringLiteral("/olmu/projects/hedgerow/download/version.csv"), "1.0.0");
    }
    void serve(const char* name, const test::HttpTestServer::Reply& reply) {
        server.serve(kItems + QLatin1String(name), reply);
    }
    void sign(const std::map<QString, QByteArray>& files) {
        QTemporaryDir staging;
        QStringList names;
        for (const auto& [name, bytes] : files) {
            QFile file(staging.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            names << name;
        }
        const QByteArray manifest = *update::make_manifest_text(staging.path(), names);
        server.serve(kItems + update::kManifestName, manifest);
        server.serve(kItems + update::kSignatureName,
                     update::sign_manifest(manifest, keys_.secret_key));
    }
    // A downloader on the program folder, its list filled with the items selected.
    std::unique_ptr<Downloader> downloader(DialogService& dialogs,
                                           const std::array<bool, 3>& selected) {
        Downloader::Setup setup;
        setup.program_folder = program.path();
        setup.server = update::update_server_address(server.address());
        setup.verifier = update::UpdateVerifier(keys_.public_key);
        setup.dialogs = &dialogs;
        setup.start_program = [](const QString&, const QStringList&) { return true; };
        auto made = std::make_unique<Downloader>(std::move(setup));
        made->fill_download_list(selected);
        return made;
    }

  private:
    const QString kItems = QStringLiteral("/olmu/kestran/downloads/");
    update::KeyPair keys_ = update::generate_key_pair();
};

// Enter on a command of the list, as the keyboard chooses it.
void choose_command(DownloaderWindow& window, int row) {
    auto* commands = window.findChild<QListWidget*>(QStringLiteral("ListView1"));
    commands->setCurrentRow(row);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(commands, &enter);
}

// A run in which the update's signed list names only the program: the program is fetched, the
// other two files are refused, and the end of the run names each and why. That text wraps
// inside the window, which stays as wide as it was, within the screen, its "Downloaded" column
// and every row of its grid shown whole; and the caption says the run has ended, already while the
// message about the missing files is open.
TEST(DownloaderWindowRun, TheEndOfARunThatLeftFilesFitsTheWindowAndTheCaptionEnds) {
    PublishedUpdate update;
    const QByteArray program_file = "#!/bin/sh\n" + QByteArray(3000, '#') + "\n";
    for (const char* name : {"kestran1.zip", "KESTRAN_DB1", "KESTRAN_Downloader"})
        update.serve(name, test::HttpTestServer::Reply::with_status(200, program_file));
    update.sign({{QStringLiteral("KESTRAN_DB1"), program_file}});
    CaptionNotingDialogs dialogs;
    const std::unique_ptr<Downloader> made = update.downloader(dialogs, {true, true, true});
    Downloader& downloader = *made;
    DownloaderWindow window(downloader);
    dialogs.window = &window;
    window.show();
    const int width = window.width();

    // "Download", chosen by Enter on the command list.
    dialogs.answer_msgbox(msgbox::OK);
    choose_command(window, 0);
    ASSERT_TRUE(test::wait_until([&] { return !downloader.is_downloading; }));
    QApplication::processEvents();

    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Missing files"));
    EXPECT_EQ(dialogs.captions, QStringList{Downloader::base_caption()});
    EXPECT_EQ(window.windowTitle(), Downloader::base_caption());
    EXPECT_EQ(downloader.MSFlexGrid1.TextMatrix(2, column::State), kTick);
    EXPECT_TRUE(downloader.Label1.startsWith(QStringLiteral("Not downloaded: ")));
    EXPECT_EQ(window.width(), width);
    EXPECT_LE(window.frameGeometry().width(), window.screen()->availableGeometry().width());
    const auto* label = window.findChild<QLabel*>(QStringLiteral("Label1"));
    EXPECT_EQ(label->text(), downloader.Label1);
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    const auto* grid = window.findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    EXPECT_LE(grid->columnViewportPosition(column::State) + grid->columnWidth(column::State),
              grid->viewport()->width());
    // The wrapped text takes its lines from the window's height, not from the grid's rows.
    const int last = grid->rowCount() - 1;
    EXPECT_EQ(grid->rowViewportPosition(0), 0);
    EXPECT_LE(grid->rowViewportPosition(last) + grid->rowHeight(last), grid->viewport()->height());
}

// The download stopped by "Pause / cancel" and Cancel: the caption and the two percentages keep
// the texts they had when it was stopped, showing how far the run got, and the status line
// says it was cancelled. The program (3,011 bytes) comes whole, the downloader (2,011 bytes)
// slowly. Total: 3,011 / 1,000 = 3.011, rounded 3 kB; 2,011 / 1,000 = 2.011, rounded 2 kB; 5 kB.
// Once the program is in, the whole bar stands at 3,011 / 1,000 = 3.011 kB of 5:
// 3.011 / 5 x 100 = 60.22, shown to one decimal as "60.2%".
TEST(DownloaderWindowRun, ACancelledRunKeepsTheCaptionAndThePercentagesItReached) {
    PublishedUpdate update;
    const QByteArray program_file = "#!/bin/sh\n" + QByteArray(3000, '#') + "\n";
    const QByteArray downloader_file = "#!/bin/sh\n" + QByteArray(2000, '#') + "\n";
    update.serve("KESTRAN_DB1", test::HttpTestServer::Reply::with_status(200, program_file));
    update.serve("KESTRAN_Downloader",
                 test::HttpTestServer::Reply::slow(downloader_file, 100, 100));
    update.sign({{QStringLiteral("KESTRAN_DB1"), program_file},
                 {QStringLiteral("KESTRAN_Downloader"), downloader_file}});
    CaptionNotingDialogs dialogs;
    const std::unique_ptr<Downloader> made = update.downloader(dialogs, {false, true, true});
    Downloader& downloader = *made;
    DownloaderWindow window(downloader);
    dialogs.window = &window;
    window.show();
    const auto* label5 = window.findChild<QLabel*>(QStringLiteral("Label5"));
    const auto* label6 = window.findChild<QLabel*>(QStringLiteral("Label6"));
    ASSERT_EQ(downloader.Label7, "5");

    choose_command(window, 0);  // "Download"
    ASSERT_TRUE(test::wait_until(
        [&] { return downloader.highlighted_row == 2 && downloader.ProgressBar1.Value > 0; }));
    const QString reached = Downloader::base_caption() + " - Downloading files 60.2%";
    EXPECT_EQ(window.windowTitle(), reached);
    EXPECT_EQ(label6->text(), "60.2%");
    const QString file_share = label5->text();
    EXPECT_TRUE(file_share.endsWith('%')) << file_share.toStdString();

    dialogs.answer_msgbox(msgbox::Cancel);
    choose_command(window, 1);  // "Pause / cancel"
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Download Paused");
    EXPECT_EQ(dialogs.captions, QStringList{reached});
    QApplication::processEvents();

    EXPECT_FALSE(downloader.is_downloading);
    EXPECT_EQ(window.windowTitle(), reached);
    EXPECT_EQ(label6->text(), "60.2%");
    EXPECT_EQ(label5->text(), file_share);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(), "Download cancelled");
    const auto* commands = window.findChild<QListWidget*>(QStringLiteral("ListView1"));
    EXPECT_EQ(commands->item(0)->text(), "Resume Download");
}

}  // namespace
}  // namespace kestran::downloader
