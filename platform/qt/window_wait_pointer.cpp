#include "window_wait_pointer.h"

#include <QWidget>

namespace kestran {

void WindowWaitPointer::set_busy(bool busy) {
    if (busy) {
        if (depth_++ == 0) window_.setCursor(Qt::WaitCursor);
    } else if (depth_ > 0 && --depth_ == 0) {
        window_.unsetCursor();
    }
}

void WindowWaitPointer::repaint() { window_.repaint(); }

}  // namespace kestran
