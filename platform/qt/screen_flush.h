#pragma once

class QWidget;

namespace kestran {

// Paints what is due in `widget`'s window now, `widget` itself whole, and returns once the
// display server has it: on an X display the window's drawing is only sent, and the server puts
// it on the screen in its own time, while work that follows on this thread (a calculation) would
// hold back whatever the window still had to send.
void put_on_screen(QWidget& widget);

}  // namespace kestran
