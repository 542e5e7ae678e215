#pragma once

// Keys as the X window system sends them while a user types: a word letter by letter at an
// ordinary pace, and a letter held down, whose repeats come as release and press pairs without
// Qt's auto-repeat flag. Each key goes to whatever has the focus as it comes, so a question an
// earlier key opened takes the keys after it, as on the screen.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <vector>

#include "still_moment.h"

namespace kestran::test {

// A key event to send `wait_ms` after the one before; `same_time` gives it the time of the one
// before, as X gives the release and the press of a held key's repeat. A null letter is Shift.
// `once_asked` holds it back, past its wait, until a question shows: the first key after a pause
// in which the keys before it opened one, however slowly the machine opens it.
struct SentKey {
    QEvent::Type type;
    QChar letter;
    int wait_ms = 0;
    bool same_time = false;
    bool once_asked = false;
};

// `word` typed at a user's ordinary pace: each letter pressed and let go, the next one `pace_ms`
// after; a capital with Shift held around it.
inline std::vector<SentKey> word_keys(const QString& word, int pace_ms = 110) {
    std::vector<SentKey> keys;
    for (const QChar letter : word) {
        const bool shift = letter.isUpper();
        const int wait = keys.empty() ? 0 : pace_ms - 30;
        if (shift) keys.push_back({QEvent::KeyPress, QChar(), wait});
        keys.push_back({QEvent::KeyPress, letter, shift ? 20 : wait});
        keys.push_back({QEvent::KeyRelease, letter, 30});
        if (shift) keys.push_back({QEvent::KeyRelease, QChar(), 20});
    }
    return keys;
}

// `letter` held down for about `held_ms`: its press, X's repeat delay, then a release and press
// pair every `repeat_ms`, then its real release.
inline std::vector<SentKey> held_keys(QChar letter, int held_ms = 1200, int delay_ms = 660,
                                      int repeat_ms = 30) {
    std::vector<SentKey> keys{{QEvent::KeyPress, letter, 0}};
    for (int at = delay_ms; at < held_ms; at += repeat_ms) {
        keys.push_back({QEvent::KeyRelease, letter, at == delay_ms ? delay_ms : repeat_ms});
        keys.push_back({QEvent::KeyPress, letter, 0, true});
    }
    keys.push_back({QEvent::KeyRelease, letter, repeat_ms});
    return keys;
}

// The widget a key goes to now: the focus of the question in front, else of `window`.
inline QWidget* key_target(QWidget& window) {
    QWidget* modal = QApplication::activeModalWidget();
    QWidget* front = modal ? modal : window.window();
    QWidget* to = front->focusWidget();
    return to ? to : front;
}

// One key sent to whatever has the focus in `window`.
inline void send_key(QWidget& window, QEvent::Type type, QChar letter, quint64 time) {
    const int code = letter.isNull()     ? Qt::Key_Shift
                     : letter.isLetter() ? Qt::Key_A + (letter.toLower().unicode() - u'a')
                                         : letter.toUpper().unicode();
    // Shift is among the modifiers of its own press and of the keys while it is down.
    const bool shift = letter.isNull() ? type == QEvent::KeyPress : letter.isUpper();
    QKeyEvent key(type, code, shift ? Qt::ShiftModifier : Qt::NoModifier,
                  letter.isNull() ? QString() : QString(letter), false);
    key.setTimestamp(time);
    QApplication::sendEvent(key_target(window), &key);
}

// A question left open answered Cancel, or No where it has no Cancel, once read, so that a test
// goes on.
inline void answer_cancel(QMessageBox& box) {
    let_still_moment_pass();
    QAbstractButton* no = box.button(QMessageBox::Cancel);
    if (!no) no = box.button(QMessageBox::No);
    if (no)
        no->click();
    else
        box.reject();
}

// What came of keys sent: the text of each question box that showed, in order, and the one open
// once the keys were over and `settled` held (empty for none).
struct KeysSent {
    QStringList questions;
    QString open_after;
};

// Sends `keys` into `window` as timed, then waits until `settled` holds (a choice made, a question
// shown) and notes the question open then, which `answer` answers as a user would, after reading
// it. A question a key opens keeps that key's sending from returning until it is answered: the
// keys after it go on from the timer, as X sends them. A further question, after the answer, is
// noted and answered Cancel (or No).
inline KeysSent send_keys(QWidget& window, const std::vector<SentKey>& keys,
                          const std::function<bool()>& settled,
                          const std::function<void(QMessageBox&)>& answer = answer_cancel) {
    KeysSent sent;
    // The timers' context: none goes off once the keys are given up.
    QObject context;
    std::vector<QPointer<QMessageBox>> seen;
    const auto note_question = [&]() -> QMessageBox* {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return nullptr;
        for (const QPointer<QMessageBox>& known : seen)
            if (known == box) return box;
        seen.emplace_back(box);
        sent.questions << box->text();
        return box;
    };
    quint64 time = 0;
    bool done = false;
    const QDeadlineTimer deadline(120000);
    QPointer<QMessageBox> answered;
    std::function<void()> finish = [&] {
        QMessageBox* box = note_question();
        if (!box) {
            done = true;
            return;
        }
        if (box != answered || deadline.hasExpired()) answer_cancel(*box);
        QTimer::singleShot(10, &context, finish);
    };
    // A button's letter clicks it a moment later: the question is looked at once no button of
    // it is down.
    const auto pressing = [](const QMessageBox* box) {
        if (!box) return false;
        const QList<QAbstractButton*> buttons = box->buttons();
        return std::any_of(buttons.begin(), buttons.end(),
                           [](const QAbstractButton* button) { return button->isDown(); });
    };
    std::function<void()> settle = [&] {
        QMessageBox* box = note_question();
        if ((!settled() || pressing(box)) && !deadline.hasExpired()) {
            QTimer::singleShot(10, &context, settle);
            return;
        }
        if (box) {
            sent.open_after = box->text();
            answered = box;
            let_still_moment_pass();
            answer(*box);
        }
        finish();
    };
    std::function<void(std::size_t)> send = [&](std::size_t at) {
        note_question();
        if (at == keys.size()) {
            settle();
            return;
        }
        if (keys[at].once_asked && !note_question() && !deadline.hasExpired()) {
            QTimer::singleShot(10, &context, [&send, at] { send(at); });
            return;
        }
        // The next key is on its way before this one is handled, by a timer, which no wait for a
        // question to reach the screen runs.
        QTimer::singleShot(at + 1 < keys.size() ? std::max(1, keys[at + 1].wait_ms) : 1, &context,
                           [&send, at] { send(at + 1); });
        // The questions' clock goes on with the keys, as X's key times do: keys sent by a later
        // call never share a time with one sent before, which would make a press look like a
        // repeat, and a question that showed in a pause has been on the screen through it.
        if (!keys[at].same_time) {
            question_clock_ms += std::max(1, keys[at].wait_ms);
            time = static_cast<quint64>(question_clock_ms);
        }
        send_key(window, keys[at].type, keys[at].letter, time);
    };
    QTimer::singleShot(0, &context, [&send] { send(0); });
    while (!done && !deadline.hasExpired()) QTest::qWait(10);
    EXPECT_TRUE(done) << "the keys never all came";
    return sent;
}

}  // namespace kestran::test
