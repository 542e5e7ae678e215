#pragma once

#include <QtGlobal>
#include <functional>

class QWidget;

namespace kestran {

// A question answers only what the user gave it once it could be read, for every window of the
// application. Questions are Qt's message boxes (the dialog service's, and those Qt's own dialogs
// ask), input boxes, file, colour, print and page setup dialogs, and the windows marked with
// `ask_as_question`; a popup of one (a combo box's list, a file name's completions, a context
// menu) belongs to it.
//
// What may answer (Return, Enter, Escape, Space or Alt with a button's letter, every other key
// outside a text box, a click or a context menu outside a text box) is taken only once the
// question has been on the screen, mapped and drawn, and no such input has been dropped, for
// `QApplication::doubleClickInterval()`; each one dropped starts the wait again. Inputs are
// timed by the stamps the window system gave them (`InputClock`), so a burst of keys or clicks
// begun before the question showed never answers it, however long the program was held up
// before handling them or the question took to reach the screen. A plain letter (with Shift or
// none) outside a text box answers nothing at any time: a message box would take it for a
// button's letter. What is typed into a question's text box (a file name, an input box's text,
// the completions of either) and the keys and clicks that edit it reach it at once.
//
// Installed once on the application, before its first window shows; a second call does nothing.
void guard_questions();

// `window`, a dialog of the program's own that asks, is guarded as Qt's questions are.
void ask_as_question(QWidget& window);

// The guard's clock, in milliseconds, from now on: a steady clock unless set (or set empty).
// Tests set one that moves only when they say, so that what a key meets never depends on the
// machine's speed. A new clock starts the measure of the window system's clock afresh.
void set_question_clock(std::function<qint64()> clock);

// Whether every question shown is on the screen, mapped and drawn, so that its wait has begun.
bool questions_on_screen();

}  // namespace kestran
