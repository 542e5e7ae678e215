#include "lock_wait_display.h"

#include <QApplication>
#include <QTimer>

#include "lock_wait.h"

namespace kestran {
namespace {

bool pointer_shown = false;
bool handling_events = false;

void while_waiting() {
    if (!pointer_shown) {
        pointer_shown = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Timers are held back below, so this runs once the waiting command is over.
        QTimer::singleShot(0, qApp, [] {
            QApplication::restoreOverrideCursor();
            pointer_shown = false;
        });
    }
    // No timer and no input may start another command in the middle of this one's read; a
    // second wait inside the events handled here handles none.
    if (handling_events) return;
    handling_events = true;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
    handling_events = false;
}

}  // namespace

void show_lock_waits() { set_lock_wait_hook(while_waiting); }

}  // namespace kestran
