#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

namespace kestran {

// A question takes no key and no click before it can be read, for every window of the
// application. Questions are Qt's message boxes (the dialog service's, and those Qt's own dialogs
// ask), input boxes, file, colour, print and page setup dialogs, and the windows marked with
// `ask_as_question`. Once one shows, every key (press, release, shortcut, typed text), every
// mouse button pressed, let up or double-clicked and every context menu asked for in it is
// dropped until the keyboard and the mouse have been still there for
// `QApplication::doubleClickInterval()`; each one dropped starts that wait again, so a burst of
// letters, taps or clicks, begun before the question showed, never answers it. From then on it
// takes keys and clicks as any window does.
//
// Installed once on the application, before its first window shows; a second call does nothing.
void guard_questions();

// `window`, a dialog of the program's own that asks, is guarded as Qt's questions are.
void ask_as_question(QWidget& window);

// The guard's clock, in milliseconds, from now on: a steady clock unless set (or set empty).
// Tests set one that moves only when they say, so that what a key meets never depends on the
// machine's speed.
void set_question_clock(std::function<qint64()> clock);

}  // namespace kestran
