/*
 * Installs the key, lock-wait and question guards at construction, then sends each delivered event
 * through `run_guarded` once a dialog service is set.
 */
#include "guarded_application.h"

#include "guarded_command.h"
#include "held_keys.h"
#include "lock_wait_display.h"
#include "question_guard.h"

namespace kestran {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    show_lock_waits();
    keep_held_keys_where_pressed();
    guard_questions();
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    if (!dialogs_) return QApplication::notify(receiver, event);
    bool handled = false;
    // A handler that fails leaves `handled` false.
    run_guarded(*dialogs_, [&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

}  // namespace kestran
