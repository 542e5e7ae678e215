// The program's own application object, installed as this test program's, with a failure thrown
// from a button's slot and from a timer: each is told in one message in words that say what
// kind of failure it was, and the program runs on. A key held on a button presses it once.

#include "guarded_application.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <new>
#include <optional>
#include <stdexcept>

#include "database_error.h"
#include "event_waits.h"
#include "guarded_command.h"
#include "held_key.h"
#include "msgbox_default_button.h"
#include "qt_dialog_service.h"

namespace kestran {
namespace {

const QString kFaultWords = QStringLiteral(
    "The command stopped because of a fault in the program, not because of a file or of what "
    "was typed.");

struct FailureCase {
    const char* label;
    std::function<void()> fail;
    QString title;
    QString text;
};

// A refusal in its own words; a fault in the program's, with what it said; memory as memory.
std::vector<FailureCase> failure_cases() {
    return {
        {"a file the database engine refuses",
         [] { throw DatabaseError(26, QStringLiteral("\"farm.kmd\" is not a database")); },
         "Cannot proceed", "\"farm.kmd\" is not a database"},
        {"a file that cannot be read",
         [] { throw std::runtime_error("File not found: /home/adviser/farm.kmd"); },
         "Cannot proceed", "File not found: /home/adviser/farm.kmd"},
        {"a stored value that is no number",
         [] { throw std::invalid_argument("not a number: \"12x\""); }, "Cannot proceed",
         "not a number: \"12x\""},
        {"a refusal that gives no reason", [] { throw std::runtime_error(""); }, "Cannot proceed",
         "The command stopped on a failure that gave no reason."},
        {"an index outside a grid", [] { throw std::out_of_range("Grid: row out of range"); },
         "Program fault", kFaultWords + "\n\nDetail: Grid: row out of range"},
        {"a broken rule of the program",
         [] { throw std::logic_error("Select::where called twice; join with and_/or_"); },
         "Program fault",
         kFaultWords + "\n\nDetail: Select::where called twice; join with and_/or_"},
        {"an empty optional read", [] { (void)std::optional<int>().value(); }, "Program fault",
         kFaultWords + "\n\nDetail: bad optional access"},
        {"an exception of no known kind", [] { throw 42; }, "Program fault", kFaultWords},
        {"memory run out", [] { throw std::bad_alloc(); }, "Out of memory",
         "The command stopped because there was not enough memory to finish it."},
    };
}

TEST(GuardedCommand, EachFailureIsToldInWordsThatSayWhatKindItIs) {
    for (const FailureCase& c : failure_cases()) {
        SCOPED_TRACE(c.label);
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(run_guarded(dialogs, c.fail));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].title, c.title);
        EXPECT_EQ(dialogs.asked()[0].prompt, c.text);
        EXPECT_EQ(dialogs.asked()[0].style, msgbox::OKOnly + msgbox::Critical);
    }
    ScriptedDialogService dialogs;
    EXPECT_TRUE(run_guarded(dialogs, [] {}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// The one dialog service of this program's application object, as the program has one.
ScriptedDialogService& app_dialogs() {
    static ScriptedDialogService dialogs;
    static const bool guarded = [] {
        auto* app = dynamic_cast<GuardedApplication*>(QCoreApplication::instance());
        if (app) app->guard_with(dialogs);
        return app != nullptr;
    }();
    EXPECT_TRUE(guarded) << "the test program runs no GuardedApplication";
    return dialogs;
}

// A click on a button whose slot throws, then a click whose slot runs to its end: the button,
// the window and the event loop go on taking clicks. The slot is queued, as the program's own
// failures reach the application object from the event loop rather than from inside Qt's input
// handling (the windows guard their own clicks), whose frames are built without unwinding.
TEST(GuardedApplication, AFailureFromASlotIsToldAndTheWindowRunsOn) {
    ScriptedDialogService& dialogs = app_dialogs();
    for (const FailureCase& c : failure_cases()) {
        SCOPED_TRACE(c.label);
        QPushButton button(QStringLiteral("Next >"));
        button.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
        bool fail = true;
        int finished = 0;
        QObject::connect(
            &button, &QPushButton::clicked, &button,
            [&] {
                if (fail) c.fail();
                ++finished;
            },
            Qt::QueuedConnection);
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_TRUE(test::wait_until([&] { return dialogs.asked().size() > asked; }));
        EXPECT_EQ(dialogs.asked().back().title, c.title);
        EXPECT_EQ(dialogs.asked().back().prompt, c.text);
        EXPECT_EQ(finished, 0);

        fail = false;
        QTest::mouseClick(&button, Qt::LeftButton);
        ASSERT_TRUE(test::wait_until([&] { return finished == 1; }));
        EXPECT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_FALSE(button.isDown());
    }
}

// A timer's step that throws, a zero-interval one (queued) and one that waits: told once each,
// and a timer started afterwards still fires.
TEST(GuardedApplication, AFailureFromATimerIsToldAndTheEventLoopRunsOn) {
    ScriptedDialogService& dialogs = app_dialogs();
    for (const int interval : {0, 20}) {
        for (const FailureCase& c : failure_cases()) {
            SCOPED_TRACE(c.label);
            SCOPED_TRACE(interval);
            const std::size_t asked = dialogs.asked().size();
            dialogs.answer_msgbox(msgbox::OK);
            QTimer::singleShot(interval, c.fail);
            ASSERT_TRUE(test::wait_until([&] { return dialogs.asked().size() > asked; }));
            EXPECT_EQ(dialogs.asked().back().title, c.title);
            EXPECT_EQ(dialogs.asked().back().prompt, c.text);

            bool fired = false;
            QTimer::singleShot(interval, [&] { fired = true; });
            ASSERT_TRUE(test::wait_until([&] { return fired; }));
            EXPECT_EQ(dialogs.asked().size(), asked + 1);
        }
    }
}

// Space held, or tapped twice, on a button whose command asks, in the program's application
// object as it starts: the question opens once and waits for a press given once it could be
// read.
TEST(GuardedApplication, AHeldOrDoubleTappedKeyAnswersNoQuestion) {
    const struct {
        const char* way;
        std::function<test::HeldKey(QPushButton&)> give;
    } ways[] = {
        {"held", [](QPushButton& b) { return test::hold_key(b, Qt::Key_Space); }},
        {"tapped twice", [](QPushButton& b) { return test::tap_key_twice(b, Qt::Key_Space); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        QtDialogService dialogs;
        QPushButton button(QStringLiteral("Delete"));
        QList<int> answers;
        QObject::connect(&button, &QPushButton::clicked, &button, [&] {
            answers << dialogs.MsgBox(QStringLiteral("Delete it?"),
                                      msgbox::YesNo + msgbox::Question, QStringLiteral("Delete"));
        });
        button.show();
        const test::HeldKey held = way.give(button);
        EXPECT_EQ(held.questions, QStringList{QStringLiteral("Delete it?")});
        EXPECT_TRUE(held.open_after_release);
        EXPECT_TRUE(held.answered_by_press);
        EXPECT_EQ(answers, QList<int>{msgbox::No});
    }
}

}  // namespace
}  // namespace kestran
