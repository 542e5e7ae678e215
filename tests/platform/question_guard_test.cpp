#include "question_guard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>

#include "msgbox_default_button.h"
#include "qt_dialog_service.h"
#include "still_moment.h"

namespace kestran {
namespace {

// The window in front, open now: the question a test is driving.
QWidget* front() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

// A press and a release of `key` given to the focus of the window in front.
void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = front();
    ASSERT_NE(window, nullptr);
    QWidget* to = window->focusWidget();
    QTest::keyClick(to ? to : window, key, modifiers);
}

// Runs `user` once the window `open` shows is up, and waits for `open` to return.
void while_open(const std::function<void()>& open, const std::function<void()>& user) {
    bool shown = false;
    // The timer's context: it never goes off once `open` has returned.
    QObject context;
    QTimer::singleShot(0, &context, [&] {
        const QPointer<QWidget> window = front();
        shown = window != nullptr;
        if (!shown) return;
        user();
        // What the user left open is closed, so that the test goes on.
        if (auto* dialog = qobject_cast<QDialog*>(window.data()); dialog && dialog->isVisible())
            dialog->reject();
    });
    open();
    EXPECT_TRUE(shown);
}

// Each kind of question, opened as the program opens it, and a window that asks nothing.
struct Asking {
    const char* kind;
    std::function<void()> open;
    bool question;
};
std::vector<Asking> askings() {
    return {
        {"message box",
         [] {
             QtDialogService dialogs;
             dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                            QStringLiteral("Delete"));
         },
         true},
        {"input box",
         [] {
             QtDialogService dialogs;
             dialogs.InputBox(QStringLiteral("Name"), QStringLiteral("New"), QStringLiteral("x"));
         },
         true},
        {"file dialog",
         [] {
             QtDialogService dialogs;
             dialogs.open_file(QStringLiteral("Open"), QDir::tempPath(), QStringLiteral("(*)"));
         },
         true},
        {"colour dialog",
         [] {
             QtDialogService dialogs;
             dialogs.choose_color(0);
         },
         true},
        {"print dialog",
         [] {
             QPrinter printer;
             QPrintDialog dialog(&printer);
             dialog.exec();
         },
         true},
        {"a dialog marked as a question",
         [] {
             QDialog dialog;
             ask_as_question(dialog);
             dialog.exec();
         },
         true},
        {"a window",
         [] {
             QDialog dialog;
             dialog.exec();
         },
         false},
    };
}

// Escape, which closes each of them, typed in a burst as the question shows, each key within
// the double-click interval of the one before: none reaches it, however long the burst lasts;
// the first one after the keyboard was still for the interval closes it. A window that asks
// nothing takes the first.
TEST(QuestionGuard, AQuestionTakesNoKeyUntilTheKeyboardWasStillForTheInterval) {
    for (const Asking& asking : askings()) {
        SCOPED_TRACE(asking.kind);
        int typed_before_closing = 0;
        while_open(asking.open, [&] {
            const qint64 interval = QApplication::doubleClickInterval();
            for (int key = 0; key < 4 && front(); ++key) {
                type(Qt::Key_Escape);
                ++typed_before_closing;
                test::question_clock_ms += interval - 1;
            }
            if (!front()) return;
            test::question_clock_ms += 1;
            type(Qt::Key_Escape);
            ++typed_before_closing;
        });
        EXPECT_EQ(front(), nullptr);
        EXPECT_EQ(typed_before_closing, asking.question ? 5 : 1);
    }
}

// The keys that answer a message box, typed as it shows, answer nothing: its default button's
// Enter and Space, a button's letter and its shortcut, Escape; after a still moment each
// answers as it always did.
TEST(QuestionGuard, NoKeyAnswersAMessageBoxBeforeItCanBeRead) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int answer;
    } keys[] = {
        {"Return", Qt::Key_Return, Qt::NoModifier, msgbox::Yes},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, msgbox::Yes},
        {"Space", Qt::Key_Space, Qt::NoModifier, msgbox::Yes},
        {"y", Qt::Key_Y, Qt::NoModifier, msgbox::Yes},
        {"Alt+Y", Qt::Key_Y, Qt::AltModifier, msgbox::Yes},
        {"n", Qt::Key_N, Qt::NoModifier, msgbox::No},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, msgbox::No},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        QtDialogService dialogs;
        bool open_after_burst = false;
        QTimer::singleShot(0, [&] {
            type(k.key, k.modifiers);
            type(k.key, k.modifiers);
            // A button's letter clicks it a moment later.
            QTest::qWait(300);
            open_after_burst = front() != nullptr;
            test::let_still_moment_pass();
            type(k.key, k.modifiers);
        });
        EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                                 QStringLiteral("Delete")),
                  k.answer);
        EXPECT_TRUE(open_after_burst);
    }
}

// A click on a button of a message box as it shows, or the double-click of a user who meant the
// button under the box, presses nothing; after a still moment a click answers.
TEST(QuestionGuard, NoClickAnswersAMessageBoxBeforeItCanBeRead) {
    const struct {
        const char* name;
        std::function<void(QAbstractButton&)> clicks;
    } ways[] = {
        {"a click", [](QAbstractButton& b) { QTest::mouseClick(&b, Qt::LeftButton); }},
        {"a double-click",
         [](QAbstractButton& b) {
             QTest::mouseClick(&b, Qt::LeftButton);
             QTest::mouseDClick(&b, Qt::LeftButton);
             QTest::mouseRelease(&b, Qt::LeftButton);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        QtDialogService dialogs;
        bool open_after_clicks = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(front());
            ASSERT_NE(box, nullptr);
            way.clicks(*box->button(QMessageBox::Yes));
            QTest::qWait(100);
            open_after_clicks = front() == box;
            test::let_still_moment_pass();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                                 QStringLiteral("Delete")),
                  msgbox::No);
        EXPECT_TRUE(open_after_clicks);
    }
}

// A context menu asked for in a file dialog's list as it shows opens none; after a still moment
// it opens.
TEST(QuestionGuard, NoContextMenuOpensInAFileDialogBeforeItCanBeRead) {
    QtDialogService dialogs;
    bool menu_before = true;
    bool menu_after = false;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = front();
        ASSERT_NE(dialog, nullptr);
        auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
        ASSERT_NE(list, nullptr);
        // The menu, once open, is noted and closed; the event returns once it has closed.
        const auto ask_menu = [list] {
            bool opened = false;
            QObject context;
            QTimer::singleShot(0, &context, [&opened] {
                QWidget* popup = QApplication::activePopupWidget();
                opened = popup != nullptr;
                if (popup) popup->close();
            });
            QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                                   list->viewport()->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(list->viewport(), &menu);
            QTest::qWait(20);
            return opened;
        };
        menu_before = ask_menu();
        test::let_still_moment_pass();
        menu_after = ask_menu();
        qobject_cast<QDialog*>(dialog)->reject();
    });
    dialogs.open_file(QStringLiteral("Open"), QDir::tempPath(), QStringLiteral("(*)"));
    EXPECT_FALSE(menu_before);
    EXPECT_TRUE(menu_after);
}

// On the steady clock the program runs with, the wait is the desktop's double-click interval as
// it stands when a key comes: a key within a long interval is dropped, one after a short interval
// has passed is taken.
TEST(QuestionGuard, TheWaitIsTheDoubleClickIntervalOnTheSteadyClock) {
    const int desktop_interval = QApplication::doubleClickInterval();
    set_question_clock({});
    bool open_after_key = false;
    QtDialogService dialogs;
    QTimer::singleShot(0, [&] {
        QApplication::setDoubleClickInterval(600000);
        type(Qt::Key_Escape);
        open_after_key = front() != nullptr;
        QApplication::setDoubleClickInterval(50);
        QTest::qWait(100);
        type(Qt::Key_Escape);
    });
    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                             QStringLiteral("Delete")),
              msgbox::No);
    EXPECT_TRUE(open_after_key);
    QApplication::setDoubleClickInterval(desktop_interval);
    test::use_test_question_clock();
}

}  // namespace
}  // namespace kestran
