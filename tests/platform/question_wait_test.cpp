#include "question_wait.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// Each kind of key, given to a question's text box and to its other controls (a button, a list).
TEST(QuestionKey, OnlyAnswersWaitAndPlainLettersOutsideATextBoxAreDropped) {
    using enum QuestionInput;
    const struct {
        const char* name;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        QuestionInput into_text_box;
        QuestionInput elsewhere;
    } keys[] = {
        {"y", Qt::Key_Y, Qt::NoModifier, "y", Passes, Dropped},
        {"Y with Shift", Qt::Key_Y, Qt::ShiftModifier, "Y", Passes, Dropped},
        {"a figure on the keypad", Qt::Key_7, Qt::KeypadModifier, "7", Passes, Dropped},
        {"a dot", Qt::Key_Period, Qt::NoModifier, ".", Passes, Dropped},
        {"Space", Qt::Key_Space, Qt::NoModifier, " ", Passes, Waits},
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", Passes, Waits},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, "\x7f", Passes, Waits},
        {"Left", Qt::Key_Left, Qt::NoModifier, "", Passes, Waits},
        {"Home", Qt::Key_Home, Qt::NoModifier, "", Passes, Waits},
        {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", Passes, Waits},
        {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, "\x01", Passes, Waits},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, "\x03", Passes, Waits},
        {"Return", Qt::Key_Return, Qt::NoModifier, "\r", Waits, Waits},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, "\r", Waits, Waits},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", Waits, Waits},
        {"Alt+Y", Qt::Key_Y, Qt::AltModifier, "y", Waits, Waits},
        {"Shift", Qt::Key_Shift, Qt::ShiftModifier, "", Passes, Passes},
        {"Alt", Qt::Key_Alt, Qt::AltModifier, "", Passes, Passes},
        {"Control", Qt::Key_Control, Qt::ControlModifier, "", Passes, Passes},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        const QString text = QString::fromLatin1(k.text);
        EXPECT_EQ(question_key(k.key, k.modifiers, text, true), k.into_text_box);
        EXPECT_EQ(question_key(k.key, k.modifiers, text, false), k.elsewhere);
    }
}

// Inputs stamped on a window system's clock 5,000 ms behind the program's: each is placed at the
// least gap seen between a stamp and its handling, so one the program got to late (held up) is
// placed when it was given, not when it was handled.
TEST(InputClock, PlacesAnInputWhenItWasGivenHoweverLateItIsHandled) {
    InputClock inputs;
    inputs.handled(1000, 6003);
    inputs.handled(1100, 6101);
    EXPECT_EQ(inputs.given_at(1100, 6101), 6101);
    // Given at 1,300 and handled 600 ms late.
    inputs.handled(1300, 6900);
    EXPECT_EQ(inputs.given_at(1300, 6900), 6301);
    // An input without a stamp is placed when handled.
    EXPECT_EQ(inputs.given_at(0, 6950), 6950);
    // Before any stamp was seen, the handling is all there is to go by.
    InputClock fresh;
    EXPECT_EQ(fresh.given_at(1300, 6900), 6900);
}

// The measure follows a window system's clock running 50 millionths slower than the program's:
// after 1,000 s its stamps are 50 ms further behind, and are placed so.
TEST(InputClock, FollowsAWindowSystemsClockRunningSlightlySlower) {
    InputClock inputs;
    inputs.handled(1000, 1000);
    const qint64 later = 1000 + 1000000;
    const quint64 stamp = 1000 + 1000000 - 50;
    inputs.handled(stamp, later);
    EXPECT_EQ(inputs.given_at(stamp, later), later);
}

// X's clock of 32 bits begins again after 49 days: the first stamp after it is measured anew.
TEST(InputClock, MeasuresAgainWhenTheWindowSystemsClockBeginsAgain) {
    InputClock inputs;
    const qint64 now = (qint64(1) << 32) - 10;
    inputs.handled(static_cast<quint64>(now) - 2, now);
    inputs.handled(30, now + 42);
    EXPECT_EQ(inputs.given_at(30, now + 42), now + 42);
    EXPECT_EQ(inputs.given_at(130, now + 150), now + 142);
}

// A question's wait, on a wait of 400 ms: nothing is taken before it is on the screen or within
// the wait after it came there, and each input dropped starts the wait again; an input given
// before it came there starts nothing.
TEST(QuestionWait, TakesAnInputOnlyAfterTheQuestionAndTheInputsWereStill) {
    QuestionWait wait;
    EXPECT_FALSE(wait.takes(900, 400));
    wait.drop(950);
    wait.on_screen(1000);
    EXPECT_FALSE(wait.takes(1399, 400));
    EXPECT_FALSE(wait.takes(1700, 400));
    EXPECT_TRUE(wait.takes(2100, 400));
    wait.drop(2200);
    EXPECT_FALSE(wait.takes(2599, 400));
    EXPECT_TRUE(wait.takes(2999, 400));
    // Off the screen and back, it waits again from its return.
    wait.off_screen();
    EXPECT_FALSE(wait.takes(5000, 400));
    wait.on_screen(5100);
    EXPECT_FALSE(wait.takes(5450, 400));
    EXPECT_TRUE(wait.takes(5850, 400));

    QuestionWait burst_before;
    burst_before.drop(800);
    burst_before.on_screen(1000);
    EXPECT_TRUE(burst_before.takes(1400, 400));
}

}  // namespace
}  // namespace kestran
