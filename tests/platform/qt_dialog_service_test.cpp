#include "qt_dialog_service.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFile>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "held_key.h"
#include "linked_folder.h"
#include "msgbox_default_button.h"
#include "still_moment.h"
#include "x_server_keys.h"

namespace kestran {
namespace {

// A message as short as "1 second" still gets a box wide enough to show its title whole.
TEST(QtDialogService, AShortMessageLeavesRoomForItsTitle) {
    QtDialogService dialogs;
    int width = 0;
    int title = 0;
    QString shown_title;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        width = box->width();
        shown_title = box->windowTitle();
        title = box->fontMetrics().horizontalAdvance(shown_title);
        box->accept();
    });
    dialogs.MsgBox(QStringLiteral("1 second"), msgbox::OKOnly, QStringLiteral("KESTRAN"));
    EXPECT_EQ(shown_title, QStringLiteral("KESTRAN"));
    EXPECT_GE(width, title + 120);
}

// Enter, given once the box can be read, presses the default button: the first unless the style
// names another.
TEST(QtDialogService, EnterPressesTheDefaultButton) {
    QtDialogService dialogs;
    const std::pair<int, int> cases[] = {
        {msgbox::YesNoCancel, msgbox::Yes},
        {msgbox::YesNoCancel + msgbox::DefaultButton2, msgbox::No},
        {msgbox::YesNoCancel + msgbox::DefaultButton3, msgbox::Cancel},
        {msgbox::YesNo + msgbox::DefaultButton2, msgbox::No},
        {msgbox::OKCancel + msgbox::DefaultButton2, msgbox::Cancel},
    };
    for (const auto& [style, answer] : cases) {
        SCOPED_TRACE(style);
        QTimer::singleShot(0, [] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QWidget* focus = QApplication::focusWidget();
            test::let_still_moment_pass();
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(focus ? focus : box, &enter);
        });
        EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Replace it?"), style + msgbox::Exclamation,
                                 QStringLiteral("File changed")),
                  answer);
    }
}

// A control whose key press asks a question at once, as a keyboard choice that finds an edit
// unsaved does.
class AsksOnKeyPress : public QWidget {
  public:
    explicit AsksOnKeyPress(QtDialogService& dialogs) : dialogs_(dialogs) {
        setFocusPolicy(Qt::StrongFocus);
    }
    QList<int> answers;

  protected:
    void keyPressEvent(QKeyEvent*) override {
        answers << dialogs_.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                                   QStringLiteral("Delete"));
    }

  private:
    QtDialogService& dialogs_;
};

// A key held down as the question opens goes on repeating into its box, as X sends it: no
// repeat answers it, Enter's, the keypad's, Space's or a button's letter with Alt alike, however
// Qt marked them, nor does the key's release; the next press of the key does, on the No button
// it was pressed on or as that button's letter.
TEST(QtDialogService, ARepeatedKeyAnswersNothing) {
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    } keys[] = {
        {Qt::Key_Return, Qt::NoModifier, msgbox::No},
        {Qt::Key_Enter, Qt::KeypadModifier, msgbox::No},
        {Qt::Key_Space, Qt::NoModifier, msgbox::No},
        {Qt::Key_Y, Qt::AltModifier, msgbox::Yes},
        {Qt::Key_N, Qt::AltModifier, msgbox::No},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.key);
        QtDialogService dialogs;
        AsksOnKeyPress asking(dialogs);
        asking.show();
        test::Hold hold;
        hold.modifiers = k.modifiers;
        const test::HeldKey held = test::hold_key(asking, k.key, hold);
        EXPECT_EQ(held.questions, QStringList{QStringLiteral("Delete it?")});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(asking.answers, QList<int>{k.answer});
        EXPECT_EQ(held.left_open, QStringList());
    }
}

// What a file dialog showed when it opened.
struct Shown {
    QString folder;
    QString file_name;
    QString question;  // a question the dialog asked on saving
};

// Answers the next file dialog as a user would: notes its folder and proposed name, types
// `typed` and presses Save or Open; a question about replacing a file is answered Yes.
void answer_next_dialog(const QString& typed, Shown& shown) {
    QTimer::singleShot(50, [typed, &shown] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name);
        shown.folder = dialog->directory().path();
        shown.file_name = name->text();
        name->setText(typed);
        QTimer::singleShot(50, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown.question = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        });
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

class QtFileDialogs : public testing::Test {
  protected:
    QTemporaryDir documents;
    QtDialogService dialogs;
    Shown shown;
};

TEST_F(QtFileDialogs, ANameTypedWithoutExtensionIsSavedWithTheFiltersOne) {
    const QString folder = documents.filePath("My KESTRAN Files");
    ASSERT_TRUE(QDir(documents.path()).mkdir("My KESTRAN Files"));
    const QString filter = QStringLiteral("KESTRAN Farm Assessment (*.kmd)");
    answer_next_dialog("hillside", shown);
    EXPECT_EQ(dialogs.save_file("Save Farm Assessment As...", folder, filter, QString()),
              folder + "/hillside.kmd");
    answer_next_dialog("hill.kmd", shown);
    EXPECT_EQ(dialogs.save_file("Save Farm Assessment As...", folder, filter, QString()),
              folder + "/hill.kmd");
    // A dot in the name is the name's own, not an extension.
    for (const QString& name : {QStringLiteral("St. Mary's"), QStringLiteral("Hill Farm v1.2")}) {
        answer_next_dialog(name, shown);
        EXPECT_EQ(dialogs.save_file("Save Farm Assessment As...", folder, filter, QString()),
                  folder + "/" + name + ".kmd");
    }

    // The replace question names the file that the save writes.
    QFile existing(folder + "/hillside.kmd");
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    answer_next_dialog("hillside", shown);
    EXPECT_EQ(dialogs.save_file("Save Farm Assessment As...", folder, filter, QString()),
              folder + "/hillside.kmd");
    EXPECT_TRUE(shown.question.contains("hillside.kmd")) << shown.question.toStdString();
}

// A name typed with folders in it comes back from the dialog as typed: through a link to a folder
// and "..", the save names the file the system writes there, beside the folder the link leads
// to, not the file of that name beside the link.
TEST_F(QtFileDialogs, ANameTypedThroughALinkedFolderIsTheFileTheSystemWritesThere) {
    const test::LinkedFolder folders(documents.path());
    answer_next_dialog("lnk/../hillside", shown);
    EXPECT_EQ(dialogs.save_file("Save Farm Assessment As...", folders.here,
                                "KESTRAN Farm Assessment (*.kmd)", QString()),
              folders.there("hillside.kmd"));
}

// A start folder that does not exist yet was taken for a file name ("Desktop", "My KESTRAN
// Files"); the dialogs start in the folder above it and propose the name they are given.
TEST_F(QtFileDialogs, DialogsProposeTheirOwnNameInTheNearestFolder) {
    answer_next_dialog("report", shown);
    EXPECT_EQ(dialogs.save_file("CSV Export", documents.filePath("Desktop"), "CSV file (*.csv)",
                                QString()),
              documents.filePath("report.csv"));
    EXPECT_EQ(shown.file_name, "");
    EXPECT_EQ(shown.folder, documents.path());

    answer_next_dialog("Straw-chaff", shown);
    dialogs.save_file("Save Excel file", documents.path(), "Excel (*.xlsx)", "Straw-chaff");
    EXPECT_EQ(shown.file_name, "Straw-chaff");

    QFile farm(documents.filePath("north.kmd"));
    ASSERT_TRUE(farm.open(QIODevice::WriteOnly));
    farm.close();
    answer_next_dialog("north.kmd", shown);
    EXPECT_EQ(dialogs.open_file("Open Farm Assessment", documents.filePath("My KESTRAN Files"),
                                "KESTRAN Farm Assessment (*.kmd)"),
              documents.filePath("north.kmd"));
    EXPECT_EQ(shown.file_name, "");
    EXPECT_EQ(shown.folder, documents.path());
}

// Counts the times a widget showed.
class Shows : public QObject {
  public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Show;
        return false;
    }
};

// What a held Backspace left in Open's name box.
struct HeldInNameBox {
    QString left;
    int completions_shown = 0;
    QStringList left_open;
    QString chosen;
};

// Opens "Open Farm Assessment" on a folder of two farms whose names begin alike, puts the longer
// name in the name box and holds Backspace there, the keys coming from `source`, then cancels.
HeldInNameBox hold_backspace_in_open(QtDialogService& dialogs, const QString& folder,
                                     test::KeySource* source) {
    for (const char* farm : {"Smith farm 2026.kmd", "Smith farm 2026 copy.kmd"}) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(farm));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    HeldInNameBox result;
    QTimer::singleShot(50, [&result, source] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(name && name->completer());
        Shows shows;
        name->completer()->popup()->installEventFilter(&shows);
        // The user reads the dialog before typing into it.
        test::let_still_moment_pass();
        name->setText(QStringLiteral("Smith farm 2026 copy"));
        test::Hold hold;
        hold.source = source;
        hold.key_up = [&result, name, dialog] {
            result.left = name->text();
            dialog->reject();
        };
        result.left_open = test::hold_key(*name, Qt::Key_Backspace, hold).left_open;
        result.completions_shown = shows.count;
    });
    result.chosen = dialogs.open_file(QStringLiteral("Open Farm Assessment"), folder,
                                      QStringLiteral("KESTRAN Farm Assessment (*.kmd)"));
    return result;
}

// Backspace held in Open's name box goes on through the completion list that opens under it
// until the box is empty, as X sends the repeats; cancelled, the dialog chooses nothing.
TEST_F(QtFileDialogs, AHeldBackspaceEmptiesTheNameBoxThroughItsCompletionList) {
    const HeldInNameBox held = hold_backspace_in_open(dialogs, documents.path(), nullptr);
    EXPECT_GT(held.completions_shown, 0);
    EXPECT_EQ(held.left, QString());
    EXPECT_EQ(held.left_open, QStringList());
    EXPECT_EQ(held.chosen, QString());
}

// The same on the X server itself, its own repeats read by Qt as they come (run on the xcb
// platform under Xvfb).
TEST_F(QtFileDialogs, AHeldBackspaceEmptiesTheNameBoxOnTheXServer) {
    test::XServerKeys keys;
    if (!keys.connected()) GTEST_SKIP() << "not on an X display";
    const HeldInNameBox held = hold_backspace_in_open(dialogs, documents.path(), &keys);
    EXPECT_GT(held.completions_shown, 0);
    EXPECT_EQ(held.left, QString());
    EXPECT_EQ(held.left_open, QStringList());
    EXPECT_EQ(held.chosen, QString());
}

}  // namespace
}  // namespace kestran
