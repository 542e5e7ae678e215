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
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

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
};

// Keys made as X sends them, each to the window that has the focus as it comes: the window the
// press landed in hands it to its focus widget, and its shortcuts are tried first. A held key's
// repeats come as a release and a press carrying the same time, about 30 ms apart; Qt marks a
// pair as auto-repeated only when it reads both at once, here every fifth pair.
class XStyleKeys : public KeySource {
  public:
    std::vector<KeyStep> hold(Qt::Key key, Qt::KeyboardModifiers modifiers,
                              int repeats) override {
        std::vector<KeyStep> steps{event(0, QEvent::KeyPress, key, modifiers, false, next_time())};
        for (int i = 0; i < repeats; ++i) {
            const quint64 time = next_time();
            const bool marked = i % 5 == 4;
            steps.push_back(event(30, QEvent::KeyRelease, key, modifiers, marked, time));
            steps.push_back(event(0, QEvent::KeyPress, key, modifiers, marked, time));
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
        return {after_ms, [=] { send(type, key, modifiers, marked, time); }, {}};
    }

    static void send(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool marked,
                     quint64 time) {
        QWidget* window = QApplication::activePopupWidget();
        if (!window) window = QApplication::activeModalWidget();
        if (!window) window = QApplication::activeWindow();
        if (!window || !window->windowHandle()) return;
        QWindow* handle = window->windowHandle();
        const char ascii = QTest::keyToAscii(key);
        const QString text = ascii ? QString(QChar::fromLatin1(ascii)) : QString();
        if (type == QEvent::KeyPress &&
            qt_sendShortcutOverrideEvent(handle, time, key, modifiers, text, marked))
            return;
        QKeyEvent sent(type, key, modifiers, text, marked);
        sent.setTimestamp(time);
        QSpontaneKeyEvent::setSpontaneous(&sent);
        QApplication::sendEvent(handle, &sent);
    }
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
    // X-style events made in the test when none.
    KeySource* source = nullptr;
};

// `key` held down on `widget`, which gets the focus first (in its window, made the active one),
// then let up. The events go wherever the focus is as they come: a question the key opened
// takes the keys after it, and when a window closes the window manager activates the one shown
// before it. Once the key is up, a question box still open is answered by a new press of the key
// on its No button (Cancel where it has one), as the user would after reading it; a question
// that answer raises is answered alike.
inline HeldKey hold_key(QWidget& widget, Qt::Key key, const Hold& hold = {}) {
    XStyleKeys made;
    KeySource& source = hold.source ? *hold.source : made;
    widget.window()->activateWindow();
    widget.setFocus(Qt::TabFocusReason);

    HeldKey held;
    std::vector<QPointer<QMessageBox>> seen;
    std::vector<QPointer<QWidget>> active{widget.window()};
    const auto open_question = [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        return box && box->isVisible() ? box : nullptr;
    };
    const auto note = [&] {
        if (QMessageBox* box = open_question()) {
            bool known = false;
            for (const QPointer<QMessageBox>& earlier : seen) known = known || earlier == box;
            if (!known) {
                seen.emplace_back(box);
                held.questions << box->text();
            }
        }
        if (QWidget* now = QApplication::activeWindow()) {
            if (active.back() != now) active.emplace_back(now);
            return;
        }
        while (!active.empty() && (active.back().isNull() || !active.back()->isVisible()))
            active.pop_back();
        if (!active.empty()) active.back()->activateWindow();
    };

    std::deque<KeyStep> steps;
    const auto activating = std::make_shared<QDeadlineTimer>(10000);
    steps.push_back({0,
                     [&widget] {
                         EXPECT_EQ(QApplication::activeWindow(), widget.window())
                             << "the window never became the active one";
                     },
                     [&widget, activating] {
                         return QApplication::activeWindow() == widget.window() ||
                                activating->hasExpired();
                     }});
    for (KeyStep& step : source.hold(key, hold.modifiers, hold.repeats))
        steps.push_back(std::move(step));
    // A button's letter clicks it a moment later: the question is looked at once no button of
    // it is down.
    const auto settling = std::make_shared<QDeadlineTimer>();
    steps.push_back({0,
                     [settling] { *settling = QDeadlineTimer(2000); },
                     {}});
    steps.push_back({0,
                     [&] {
                         held.open_after_release = open_question() != nullptr;
                         if (hold.key_up) hold.key_up();
                     },
                     [open_question, settling] {
                         QMessageBox* box = open_question();
                         if (!box || settling->hasExpired()) return true;
                         for (QAbstractButton* button : box->buttons())
                             if (button->isDown()) return false;
                         return true;
                     }});
    // A question open now is answered by a press of the key on its No or Cancel button.
    int answers = 0;
    std::function<void()> answer = [&] {
        QMessageBox* box = open_question();
        if (!box || ++answers > 3) return;
        QAbstractButton* no = box->button(QMessageBox::Cancel);
        if (!no) no = box->button(QMessageBox::No);
        if (!no) no = box->button(QMessageBox::Ok);
        if (!no) return;
        no->setFocus(Qt::TabFocusReason);
        const QPointer<QMessageBox> answered = box;
        std::vector<KeyStep> press = source.press(key, hold.modifiers);
        // A button's letter clicks it a moment later, as a mouse click would show.
        const auto clicking = std::make_shared<QDeadlineTimer>(1000);
        press.push_back({0,
                         [&, answered, first = answers == 1] {
                             if (first) held.answered_by_press = !answered || !answered->isVisible();
                         },
                         [answered, clicking] {
                             return !answered || !answered->isVisible() || clicking->hasExpired();
                         }});
        press.push_back({0, answer, {}});
        steps.insert(steps.begin(), press.begin(), press.end());
    };
    steps.push_back({0, answer, {}});
    // Nothing may stay modal, or the test would wait on it for ever.
    int closes = 0;
    std::function<void()> close_left = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || ++closes > 5) return;
        held.left_open << modal->windowTitle();
        steps.push_front({0, close_left, {}});
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
    };
    steps.push_back({0, close_left, {}});

    bool done = false;
    std::function<void()> tick = [&] {
        note();
        if (steps.empty()) {
            done = true;
            return;
        }
        if (steps.front().ready && !steps.front().ready()) {
            QTimer::singleShot(10, tick);
            return;
        }
        const KeyStep step = std::move(steps.front());
        steps.pop_front();
        // The next step is on its way before this one is handled: a question this one opens
        // keeps it from returning until the question is answered.
        QTimer::singleShot(steps.empty() ? 0 : steps.front().after_ms, tick);
        if (step.run) step.run();
    };
    QTimer::singleShot(0, tick);
    const QDeadlineTimer deadline(60000);
    while (!done && !deadline.hasExpired()) QTest::qWait(10);
    EXPECT_TRUE(done) << "the key's events never all came";
    return held;
}

}  // namespace kestran::test
