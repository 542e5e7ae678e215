#include "downloader_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "downloader.h"
#include "qt_print.h"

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

}  // namespace
}  // namespace kestran::downloader
