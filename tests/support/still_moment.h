// The moment a question waits before it takes keys and clicks (`guard_questions`), as the window
// tests meet it.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QInputEvent>
#include <QThread>

#include "application_filter.h"
#include "question_guard.h"

namespace kestran::test {

// The questions' clock in every window test, in milliseconds: it stands still unless a test moves
// it, so a key or click a test sends into a question before the moment has passed is dropped
// however slowly the machine runs, and one sent after it is taken. Its times lie above every
// stamp a window system or Qt's test functions give an input, so that an input a test stamps on
// it (`given_inputs.h`) is told from theirs.
inline constexpr qint64 kQuestionClockStart = qint64(1) << 40;
inline qint64 question_clock_ms = kQuestionClockStart;
inline bool question_clock_in_use = false;

namespace still_moment_detail {

// An input stamped on another clock (the X server's, a test's own X-like keys', the mouse clicks
// of Qt's test functions) is given the questions' clock's time as it is handled: it was given
// then, as far as a test can tell. Keys keep apart what their stamps kept apart, as the held-key
// guard tells a held key's repeats by a release and a press sharing a time: each new stamp
// moves the clock on by a millisecond, far less than a question waits. A key without a stamp
// (Qt's test functions give none) keeps none, and is timed as it is handled.
class StampedAsHandled : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (!question_clock_in_use) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride: {
                auto* key = static_cast<QInputEvent*>(event);
                const quint64 stamp = key->timestamp();
                if (stamp == 0 || static_cast<qint64>(stamp) >= kQuestionClockStart)
                    return false;
                if (stamp != last_key_stamp_) {
                    last_key_stamp_ = stamp;
                    question_clock_ms += 1;
                }
                key->setTimestamp(static_cast<quint64>(question_clock_ms));
                return false;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::Wheel:
            case QEvent::ContextMenu: {
                auto* input = static_cast<QInputEvent*>(event);
                if (static_cast<qint64>(input->timestamp()) < kQuestionClockStart)
                    input->setTimestamp(static_cast<quint64>(question_clock_ms));
                return false;
            }
            default:
                return false;
        }
    }

  private:
    quint64 last_key_stamp_ = 0;
};

}  // namespace still_moment_detail

// Set by the test main, after the guard (so that inputs are stamped before it reads them); a
// test that tries the steady clock sets this one back after it.
inline void use_test_question_clock() {
    set_question_clock([] { return question_clock_ms; });
    question_clock_in_use = true;
    install_application_filter_once<still_moment_detail::StampedAsHandled>(
        "kestran_test_input_stamps");
}

// The steady clock the program runs with, the inputs keeping the stamps they came with.
inline void use_steady_question_clock() {
    question_clock_in_use = false;
    set_question_clock({});
}

// Every question shown on the screen, mapped and drawn, so that its wait has begun: the events
// that show it handled, and no input or timer, so that no step of a test runs meanwhile.
inline void wait_for_questions_on_screen() {
    const QDeadlineTimer deadline(10000);
    while (!questions_on_screen() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::X11ExcludeTimers);
        QThread::usleep(500);
    }
}

// The keyboard and the mouse kept still for the double-click interval, as a user who reads the
// question before answering it: every question open now, once on the screen, takes the next key
// or click.
inline void let_still_moment_pass() {
    wait_for_questions_on_screen();
    question_clock_ms += QApplication::doubleClickInterval();
}

}  // namespace kestran::test
