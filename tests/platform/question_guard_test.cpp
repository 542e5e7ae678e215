#include "question_guard.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QPrinter>
#include <QTest>
#include <QTimer>
#include <functional>

#include "given_inputs.h"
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
        test::wait_for_questions_on_screen();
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
// Enter and Space, a button's letter with Alt, Escape; after a still moment each answers as it
// always did.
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
        {"Alt+Y", Qt::Key_Y, Qt::AltModifier, msgbox::Yes},
        {"Alt+N", Qt::Key_N, Qt::AltModifier, msgbox::No},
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

// Whether a button of the message box in front is pressed: a button's letter clicks it a moment
// later, down until then.
bool pressing_a_button() {
    auto* box = qobject_cast<QMessageBox*>(front());
    if (!box) return false;
    const QList<QAbstractButton*> buttons = box->buttons();
    return std::any_of(buttons.begin(), buttons.end(),
                       [](const QAbstractButton* b) { return b->isDown(); });
}

// A plain letter, with Shift or none, answers no message box even once it has been read (a word
// typed on into a question pressed the button of its letter); it counts as a key given while
// reading, so a Return right after it answers nothing either. Once the keyboard has been still
// again, Escape answers.
TEST(QuestionGuard, APlainLetterAnswersNoMessageBox) {
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } letters[] = {
        {"y", Qt::Key_Y, Qt::NoModifier},
        {"Y with Shift", Qt::Key_Y, Qt::ShiftModifier},
        {"n", Qt::Key_N, Qt::NoModifier},
    };
    for (const auto& letter : letters) {
        SCOPED_TRACE(letter.name);
        QtDialogService dialogs;
        bool open_after_letter = false;
        bool open_after_return = false;
        QTimer::singleShot(0, [&] {
            test::let_still_moment_pass();
            type(letter.key, letter.modifiers);
            open_after_letter = front() != nullptr && !pressing_a_button();
            type(Qt::Key_Return);
            open_after_return = front() != nullptr && !pressing_a_button();
            test::let_still_moment_pass();
            type(Qt::Key_Escape);
        });
        EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                                 QStringLiteral("Delete")),
                  msgbox::No);
        EXPECT_TRUE(open_after_letter);
        EXPECT_TRUE(open_after_return);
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
    test::use_steady_question_clock();
    bool open_after_key = false;
    QtDialogService dialogs;
    QTimer::singleShot(0, [&] {
        test::wait_for_questions_on_screen();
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

// Moves the questions' clock by `map_ms` as a message box shows: the window system takes that
// long to put it on the screen.
class SlowMap : public QObject {
  public:
    explicit SlowMap(qint64 map_ms) : map_ms_(map_ms) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->inherits("QMessageBox"))
            test::question_clock_ms += map_ms_;
        return false;
    }

  private:
    qint64 map_ms_;
};

// The wait counts from when the question is on the screen, mapped and drawn, not from when the
// program showed it: a box the window system took 300 ms to map takes no Return 450 ms after it
// was shown, only one after a still moment from when it was on the screen.
TEST(QuestionGuard, TheWaitCountsFromWhenTheQuestionIsOnTheScreen) {
    QtDialogService dialogs;
    bool open_after_return = false;
    QTimer::singleShot(0, [&] {
        test::wait_for_questions_on_screen();
        test::question_clock_ms += 150;
        type(Qt::Key_Return);
        open_after_return = front() != nullptr;
        test::let_still_moment_pass();
        type(Qt::Key_Escape);
    });
    const SlowMap slow(300);
    EXPECT_EQ(dialogs.MsgBox(QStringLiteral("Delete it?"), msgbox::YesNo + msgbox::Question,
                             QStringLiteral("Delete")),
              msgbox::No);
    EXPECT_TRUE(open_after_return);
}

// A key is timed by when the user gave it, not by when the program, held up, got to it: the
// question opened by a tap on a button, handled on time, a Return given 100 ms after the box came
// on the screen and handled 600 ms later answers nothing; one given after the wait answers,
// however soon it is handled.
TEST(QuestionGuard, AKeyIsTimedByWhenItWasGiven) {
    const struct {
        const char* name;
        int given_after_ms;
        int held_up_ms;
        int answer;
    } cases[] = {
        {"given within the wait, handled after it", 100, 600, msgbox::No},
        {"given after the wait", 450, 0, msgbox::Yes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QtDialogService dialogs;
        QPushButton button(QStringLiteral("Delete"));
        QList<int> answers;
        QObject::connect(&button, &QPushButton::clicked, &button, [&] {
            QTimer::singleShot(0, [&] {
                test::wait_for_questions_on_screen();
                test::question_clock_ms += c.given_after_ms;
                test::give_tap(Qt::Key_Return);
                test::question_clock_ms += c.held_up_ms;
                QCoreApplication::processEvents();
                if (!front()) return;
                test::let_still_moment_pass();
                type(Qt::Key_Escape);
            });
            answers << dialogs.MsgBox(QStringLiteral("Delete it?"),
                                      msgbox::YesNo + msgbox::Question, QStringLiteral("Delete"));
        });
        button.show();
        button.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&button));
        button.setFocus();
        test::give_tap(Qt::Key_Space);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
        EXPECT_EQ(answers, QList<int>{c.answer});
    }
}

// What is typed into the text box of an input box or a file dialog reaches it at once, a
// capital's Shift, the keys that edit the text (Backspace, Home, Ctrl+A) and the pauses of a
// user's typing alike, and replaces a name the dialog proposes; only Return waits for the still
// moment from when the dialog came on the screen, so one typed in a quick burst with the name
// leaves the dialog open with the name, and the next one answers.
TEST(QuestionGuard, WhatIsTypedIntoAQuestionsTextBoxReachesItAtOnce) {
    const struct {
        const char* typed;
        std::function<void()> type;
        const char* text;    // in the box once typed
        bool answered;       // by the Return typed with it
    } typings[] = {
        {"Alpha, a pause, \" copy\" and Return",
         [] {
             test::give_text(QStringLiteral("Alpha"));
             test::question_clock_ms += 700;
             test::give_text(QStringLiteral(" copy"));
             test::give_tap(Qt::Key_Return);
         },
         "Alpha copy", true},
        {"Alphx, Backspace, a, Home, Ctrl+A and Beta",
         [] {
             test::give_text(QStringLiteral("Alphx"));
             test::give_tap(Qt::Key_Backspace);
             test::give_text(QStringLiteral("a"));
             test::give_tap(Qt::Key_Home);
             test::give_tap(Qt::Key_A, Qt::ControlModifier);
             test::give_text(QStringLiteral("Beta"));
         },
         "Beta", false},
        {"Alpha and Return in a quick burst",
         [] {
             test::give_text(QStringLiteral("Alpha"), 50);
             test::give_tap(Qt::Key_Return);
         },
         "Alpha", false},
    };
    const QTemporaryDir folder;
    const auto saved_name = [&folder](const QString& proposed) {
        QtDialogService dialogs;
        return QFileInfo(dialogs.save_file(QStringLiteral("Save As"), folder.path(),
                                           QStringLiteral("Farm (*.kmd)"), proposed))
            .fileName();
    };
    const struct {
        const char* kind;
        std::function<QString()> ask;
        QString suffix;
    } askings[] = {
        {"input box",
         [] {
             QtDialogService dialogs;
             return dialogs.InputBox(QStringLiteral("Name"), QStringLiteral("New"), QString())
                 .value_or(QStringLiteral("(cancelled)"));
         },
         QString()},
        {"save dialog", [&] { return saved_name(QString()); }, QStringLiteral(".kmd")},
        {"save dialog proposing a name", [&] { return saved_name(QStringLiteral("Dairy cows")); },
         QStringLiteral(".kmd")},
    };
    for (const auto& asking : askings) {
        for (const auto& typing : typings) {
            SCOPED_TRACE(std::string(asking.kind) + ": " + typing.typed);
            QString in_box;
            bool open_after_typing = false;
            QTimer::singleShot(0, [&] {
                const QPointer<QWidget> dialog = front();
                ASSERT_NE(dialog, nullptr);
                const QPointer<QLineEdit> box =
                    qobject_cast<QFileDialog*>(dialog)
                        ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                        : dialog->findChild<QLineEdit*>();
                ASSERT_NE(box, nullptr);
                test::wait_for_questions_on_screen();
                typing.type();
                QCoreApplication::processEvents();
                in_box = box ? box->text() : QString();
                open_after_typing = dialog && dialog->isVisible();
                if (!open_after_typing) return;
                test::let_still_moment_pass();
                type(Qt::Key_Return);
            });
            const QString answer = asking.ask();
            EXPECT_EQ(in_box, QString::fromLatin1(typing.text));
            EXPECT_EQ(answer, QString::fromLatin1(typing.text) + asking.suffix);
            EXPECT_EQ(open_after_typing, !typing.answered);
        }
    }
}

}  // namespace
}  // namespace kestran
