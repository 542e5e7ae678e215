#pragma once

#include <QApplication>

#include "dialog_service.h"

namespace kestran {

// The program's application: every event it delivers runs through `run_guarded`, so a failure
// that a window's command lets escape (from a click, a menu, a timer or a dialog of any window)
// is told in a message and the program runs on, instead of ending it from inside the event loop.
// Windows whose state a failure must reset guard their commands themselves; this is what stands
// behind them. A read that waits for another program's lock shows that it waits
// (`show_lock_waits`), a held key acts once, where it was pressed
// (`keep_held_keys_where_pressed`), and a question takes no key or click before it can be read
// (`guard_questions`).
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int& argc, char** argv);

    // The service the messages go through; until it is set, events are delivered unguarded.
    void guard_with(DialogService& dialogs) { dialogs_ = &dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

  private:
    DialogService* dialogs_ = nullptr;
};

}  // namespace kestran
