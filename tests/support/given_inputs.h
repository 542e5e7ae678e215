// Keys and clicks a user gives while the program is held up: each stamped with the questions'
// clock's time as it is given (`still_moment.h`), and handled only once the program runs its
// event loop again, however far the clock has moved meanwhile. Between two of them a test moves
// the clock as the user's pauses and the program's hold take time.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "still_moment.h"

namespace kestran::test {

// The window keys go to now: a popup or question in front, else the active one.
inline QWindow* key_window() {
    QWidget* window = QApplication::activePopupWidget();
    if (!window) window = QApplication::activeModalWidget();
    if (!window) window = QApplication::activeWindow();
    return window ? window->windowHandle() : nullptr;
}

// `key` handed to the window that has the focus, as the window system hands it: its shortcuts
// are tried first, then the window gives it to its focus widget. It types `typed`, or the key's
// own character when none is given.
inline void send_key_to_focus(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers,
                              bool autorepeat, quint64 time, const QString& typed = {}) {
    QWindow* handle = key_window();
    if (!handle) return;
    const char ascii = QTest::keyToAscii(key);
    const QString text =
        !typed.isEmpty() ? typed : ascii ? QString(QChar::fromLatin1(ascii)) : QString();
    if (type == QEvent::KeyPress &&
        qt_sendShortcutOverrideEvent(handle, time, key, modifiers, text, autorepeat))
        return;
    QKeyEvent sent(type, key, modifiers, text, autorepeat);
    sent.setTimestamp(time);
    QSpontaneKeyEvent::setSpontaneous(&sent);
    QApplication::sendEvent(handle, &sent);
}

// `key` pressed or let up now, typing `typed` (or the key's own character); handled in the
// window that has the focus then.
inline void give_key(QEvent::Type type, Qt::Key key,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& typed = {}) {
    const auto given = static_cast<quint64>(question_clock_ms);
    QMetaObject::invokeMethod(
        qApp, [=] { send_key_to_focus(type, key, modifiers, false, given, typed); },
        Qt::QueuedConnection);
}

// `key` pressed now and let up `down_ms` later.
inline void give_tap(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                     int down_ms = 60) {
    give_key(QEvent::KeyPress, key, modifiers);
    question_clock_ms += down_ms;
    give_key(QEvent::KeyRelease, key, modifiers);
}

// `text` typed from now on at a user's pace, a key every `pace_ms`, a capital with Shift.
inline void give_text(const QString& text, int pace_ms = 110) {
    for (const QChar typed : text) {
        const auto key = static_cast<Qt::Key>(QTest::asciiToKey(typed.toLatin1()));
        const Qt::KeyboardModifiers shift = typed.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        give_key(QEvent::KeyPress, key, shift, typed);
        question_clock_ms += pace_ms / 2;
        give_key(QEvent::KeyRelease, key, shift, typed);
        question_clock_ms += pace_ms - pace_ms / 2;
    }
}

// The left button pressed now at the middle of `widget` and let up `down_ms` later.
inline void give_click(QWidget& widget, int down_ms = 60) {
    const QPointer<QWidget> on = &widget;
    const auto give = [on](QEvent::Type type) {
        const auto given = static_cast<quint64>(question_clock_ms);
        QMetaObject::invokeMethod(
            qApp,
            [on, type, given] {
                if (!on) return;
                const QPointF at = QRectF(on->rect()).center();
                QMouseEvent sent(type, at, on->mapToGlobal(at), Qt::LeftButton,
                                 type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                 Qt::NoModifier);
                sent.setTimestamp(given);
                QSpontaneKeyEvent::setSpontaneous(&sent);
                QApplication::sendEvent(on, &sent);
            },
            Qt::QueuedConnection);
    };
    give(QEvent::MouseButtonPress);
    question_clock_ms += down_ms;
    give(QEvent::MouseButtonRelease);
}

}  // namespace kestran::test
