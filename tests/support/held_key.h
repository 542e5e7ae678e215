// A key held down on a control as a user holds it on X, and what the hold left behind: the
// questions that showed, whether one was still open, unanswered, once the key was up, and whether
// a press of the key given then answered it.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "given_inputs.h"
#include "still_moment.h"

namespace kestran::test {

// One step of the keys' way: `run` a moment (`after_ms`) after the step before it, once `ready`
// (when given) says so; asked again every few milliseconds until then.
struct KeyStep {
    int after_ms = 0;
    std::function<void()> run;
    std::function<bool()> ready;
};

// How keys reach the program.
class KeySource {
  public:
    virtual ~KeySource() = default;
    // `key` pressed, held through `repeats` of the window system's repeats at least, and let up;
    // the steps end once the program has been handed every event of the hold.
    virtual std::vector<KeyStep> hold(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                      int repeats) = 0;
    // `key` pressed and let up once.
    virtual std::vector<KeyStep> press(Qt::Key key, Qt::KeyboardModifiers modifiers) = 0;
    // `key` tapped twice, as a user's double tap: the second press `gap_ms` after the first
    // release.
    std::vector<KeyStep> tap_twice(Qt::Key key, Qt::KeyboardModifiers modifiers, int gap_ms) {
        std::vector<KeyStep> steps = press(key, modifiers);
        std::vector<KeyStep> second = press(key, modifiers);
        if (!second.empty()) second.front().after_ms = gap_ms;
        steps.insert(steps.end(), second.begin(), second.end());
        return steps;
    }
};

// Keys made as X sends them, each to the window that has the focus as it comes: the window the
// press landed in hands it to its focus widget, and its shortcuts are tried first. A held key's
// repeats come as a release and a press carrying the same time, about 30 ms apart; Qt marks a
// pair as auto-repeated only when it reads both at once, here every fifth pair. The server makes
// the two of a pair at once, for the window then focused: with none, neither reaches the program.
// (The press is handed over once the release has been handled, to the window focused then.)
class XStyleKeys : public KeySource {
  public:
    std::vector<KeyStep> hold(Qt::Key key, Qt::KeyboardModifiers modifiers,
                              int repeats) override {
        std::vector<KeyStep> steps{event(0, QEvent::KeyPress, key, modifiers, false, next_time())};
        for (int i = 0; i < repeats; ++i) {
            const quint64 time = next_time();
            const bool marked = i % 5 == 4;
            const auto reached = std::make_shared<bool>(false);
            steps.push_back({30,
                             [=] {
                                 *reached = key_window() != nullptr;
                                 send_key_to_focus(QEvent::KeyRelease, key, modifiers, marked, time);
                             },
                             {}});
            steps.push_back({0,
                             [=] {
                                 if (*reached)
                                     send_key_to_focus(QEvent::KeyPress, key, modifiers, marked,
                                                       time);
                             },
                             {}});
        }
        steps.push_back(event(30, QEvent::KeyRelease, key, modifiers, false, next_time()));
        return steps;
    }

    std::vector<KeyStep> press(Qt::Key key, Qt::KeyboardModifiers modifiers) override {
        return {event(30, QEvent::KeyPress, key, modifiers, false, next_time()),
                event(30, QEvent::KeyRelease, key, modifiers, false, next_time())};
    }

  private:
    // The X server's time of each new event: later than any before it.
    static quint64 next_time() {
        static quint64 time = 100000;
        return time += 53;
    }

    static KeyStep event(int after_ms, QEvent::Type type, Qt::Key key,
                         Qt::KeyboardModifiers modifiers, bool marked, quint64 time) {
        return {after_ms, [=] { send_key_to_focus(type, key, modifiers, marked, time); }, {}};
    }
};

// The keys users hold on a button: Space, Enter and the keypad's Enter.
struct ButtonKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};
inline constexpr ButtonKey kButtonKeys[] = {
    {"Space", Qt::Key_Space, Qt::NoModifier},
    {"Return", Qt::Key_Return, Qt::NoModifier},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier},
};

// What a held key did.
struct HeldKey {
    // The text of each question box that showed while the key was down or as it came up.
    QStringList questions;
    // A question box was open, unanswered, once the key was up.
    bool open_after_release = false;
    // The key pressed again then on the open box's No (or Cancel) button answered it.
    bool answered_by_press = false;
    // The titles of windows that stayed modal to the end, closed here.
    QStringList left_open;
};

struct Hold {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    // About a second of X's repeats.
    int repeats = 34;
    // Runs once the key is up, before an open question is answered: where a test looks at what
    // the hold left open, and closes what is no question box.
    std::function<void()> key_up;
    // The button of an open question the key is pressed on once it is up: Cancel, else No,
    // else OK when none is named.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    // X-style events made in the test when none.
    KeySource* source = nullptr;
};

namespace held_key_detail {

// A hold under way: its steps, run in turn by a chain of timers, and what it has seen.
struct HoldState {
    Qt::Key key = Qt::Key_unknown;
    Hold hold;
    XStyleKeys made;
    QPointer<QWidget> widget;
    HeldKey held;
    std::vector<QPointer<QMessageBox>> seen;
    std::vector<QPointer<QWidget>> active;
    std::deque<KeyStep> steps;
    int answers = 0;
    int closes = 0;
    bool done = false;

    KeySource& source() { return hold.source ? *hold.source : made; }
};

inline QMessageBox* open_question() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() ? box : nullptr;
}

// Notes a question newly shown; with no window active (one just closed), activates the one
// active before it, or another one shown, as the window manager does.
inline void note(HoldState& s) {
    if (QMessageBox* box = open_question()) {
        bool known = false;
        for (const QPointer<QMessageBox>& earlier : s.seen) known = known || earlier == box;
        if (!known) {
            s.seen.emplace_back(box);
            s.held.questions << box->text();
        }
    }
    if (QWidget* now = QApplication::activeWindow()) {
        if (s.active.empty() || s.active.back() != now) s.active.emplace_back(now);
        return;
    }
    while (!s.active.empty() && (s.active.back().isNull() || !s.active.back()->isVisible()))
        s.active.pop_back();
    if (!s.active.empty()) {
        s.active.back()->activateWindow();
        return;
    }
    // The window the hold began in has gone: another window shown takes its place.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !(window->windowType() == Qt::Popup ||
                                     window->windowType() == Qt::ToolTip)) {
            s.active.emplace_back(window);
            window->activateWindow();
            return;
        }
}

// A question open now is answered by a press of the key on its No or Cancel button (or the one
// the hold names), once it has been read; the question that answer raises, alike.
inline void answer(HoldState* s) {
    QMessageBox* box = open_question();
    if (!box || ++s->answers > 3) return;
    let_still_moment_pass();
    QAbstractButton* no = box->button(s->hold.answer);
    if (!no) no = box->button(QMessageBox::Cancel);
    if (!no) no = box->button(QMessageBox::No);
    if (!no) no = box->button(QMessageBox::Ok);
    if (!no) return;
    no->setFocus(Qt::TabFocusReason);
    const QPointer<QMessageBox> answered = box;
    std::vector<KeyStep> press = s->source().press(s->key, s->hold.modifiers);
    // A button's letter clicks it a moment later, as a mouse click would show.
    const auto clicking = std::make_shared<QDeadlineTimer>(1000);
    press.push_back({0,
                     [s, answered, first = s->answers == 1] {
                         if (first) s->held.answered_by_press = !answered || !answered->isVisible();
                     },
                     [answered, clicking] {
                         return !answered || !answered->isVisible() || clicking->hasExpired();
                     }});
    press.push_back({0, [s] { answer(s); }, {}});
    s->steps.insert(s->steps.begin(), press.begin(), press.end());
}

// Nothing may stay modal, or the test would wait on it for ever.
inline void close_left(HoldState* s) {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || ++s->closes > 5) return;
    s->held.left_open << modal->windowTitle();
    s->steps.push_front({0, [s] { close_left(s); }, {}});
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

inline void tick(const std::shared_ptr<HoldState>& s) {
    note(*s);
    if (s->steps.empty()) {
        s->done = true;
        return;
    }
    if (s->steps.front().ready && !s->steps.front().ready()) {
        QTimer::singleShot(10, [s] { tick(s); });
        return;
    }
    const KeyStep step = std::move(s->steps.front());
    s->steps.pop_front();
    // The next step is on its way before this one is handled: a question this one opens keeps
    // it from returning until the question is answered. It comes by a timer, never a call posted
    // at once, so that no step runs while a helper waits for a question to reach the screen.
    QTimer::singleShot(s->steps.empty() ? 1 : std::max(1, s->steps.front().after_ms),
                       [s] { tick(s); });
    if (step.run) step.run();
}

}  // namespace held_key_detail

// A key being held (`start_holding_key`): it goes on through the event loop, so that a window the
// hold began in can close and let the program go on meanwhile.
class KeyHold {
  public:
    explicit KeyHold(std::shared_ptr<held_key_detail::HoldState> state)
        : state_(std::move(state)) {}

    // Waits for the key's events, and its question's answer, to have all come.
    HeldKey wait() const {
        const QDeadlineTimer deadline(60000);
        while (!state_->done && !deadline.hasExpired()) QTest::qWait(10);
        EXPECT_TRUE(state_->done) << "the key's events never all came";
        return state_->held;
    }

  private:
    std::shared_ptr<held_key_detail::HoldState> state_;
};

namespace held_key_detail {

// The keys `made` by the hold's source given on `widget`, and what they left, as
// `start_holding_key` says.
inline KeyHold start_keys(QWidget& widget, Qt::Key key, const Hold& hold,
                          const std::function<std::vector<KeyStep>(KeySource&)>& made) {
    auto s = std::make_shared<HoldState>();
    s->key = key;
    s->hold = hold;
    s->widget = &widget;
    s->active.emplace_back(widget.window());
    widget.window()->activateWindow();
    widget.setFocus(Qt::TabFocusReason);

    HoldState* state = s.get();
    const auto activating = std::make_shared<QDeadlineTimer>(10000);
    s->steps.push_back({0,
                        [state] {
                            EXPECT_TRUE(state->widget && QApplication::activeWindow() ==
                                                             state->widget->window())
                                << "the window never became the active one";
                        },
                        [state, activating] {
                            return !state->widget ||
                                   QApplication::activeWindow() == state->widget->window() ||
                                   activating->hasExpired();
                        }});
    for (KeyStep& step : made(s->source())) s->steps.push_back(std::move(step));
    // A button's letter clicks it a moment later: the question is looked at once no button of
    // it is down.
    const auto settling = std::make_shared<QDeadlineTimer>();
    s->steps.push_back({0, [settling] { *settling = QDeadlineTimer(2000); }, {}});
    s->steps.push_back({0,
                        [state] {
                            state->held.open_after_release = open_question() != nullptr;
                            if (state->hold.key_up) state->hold.key_up();
                        },
                        [settling] {
                            QMessageBox* box = open_question();
                            if (!box || settling->hasExpired()) return true;
                            for (QAbstractButton* button : box->buttons())
                                if (button->isDown()) return false;
                            return true;
                        }});
    s->steps.push_back({0, [state] { answer(state); }, {}});
    s->steps.push_back({0, [state] { close_left(state); }, {}});
    QTimer::singleShot(0, [s] { tick(s); });
    return KeyHold(s);
}

}  // namespace held_key_detail

// `key` held down on `widget`, which gets the focus first (in its window, made the active one),
// then let up. The events go wherever the focus is as they come: a question the key opened
// takes the keys after it, and when a window closes the window manager activates the one shown
// before it. Once the key is up, a question box still open is answered by a new press of the key
// on its No button (Cancel where it has one, or the one `hold.answer` names), as the user would
// after reading it; a question that answer raises is answered alike. Returns at once.
inline KeyHold start_holding_key(QWidget& widget, Qt::Key key, const Hold& hold = {}) {
    return held_key_detail::start_keys(widget, key, hold, [&](KeySource& source) {
        return source.hold(key, hold.modifiers, hold.repeats);
    });
}

// `start_holding_key`, waited for.
inline HeldKey hold_key(QWidget& widget, Qt::Key key, const Hold& hold = {}) {
    return start_holding_key(widget, key, hold).wait();
}

// `key` tapped twice on `widget`, the second press `gap_ms` after the first release (`hold`'s
// repeats unused), and what the taps left, as `hold_key` gives it.
inline HeldKey tap_key_twice(QWidget& widget, Qt::Key key, const Hold& hold = {},
                             int gap_ms = 120) {
    return held_key_detail::start_keys(
               widget, key, hold,
               [&](KeySource& source) { return source.tap_twice(key, hold.modifiers, gap_ms); })
        .wait();
}

}  // namespace kestran::test
