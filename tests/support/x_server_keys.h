// Keys pressed on the X server's own keyboard, for the tests run on an X display (the xcb
// platform under Xvfb).
#pragma once

#include <memory>

#include "held_key.h"

class QWindow;
typedef struct _XDisplay Display;

namespace kestran::test {

// Keys pressed and let up through the X server's test extension (XTest), on a connection of
// this object's own: the server sends each to the window that has its input focus, stamps each
// event with its own time and repeats a held key itself, quickly here (after 250 ms, every
// 30 ms), so that Qt reads the repeats as it reads a user's, marked or not as they happen to
// come. A step list ends once the program has been handed every event it sent: a property of a
// window of this object's own is changed after the keys, and the server's notice of the change
// reaches the program after them.
class XServerKeys : public KeySource {
  public:
    XServerKeys();
    ~XServerKeys() override;
    XServerKeys(const XServerKeys&) = delete;
    XServerKeys& operator=(const XServerKeys&) = delete;

    // False when there is no X display, or its server has no test extension.
    bool connected() const { return display_ != nullptr; }

    std::vector<KeyStep> hold(Qt::Key key, Qt::KeyboardModifiers modifiers, int repeats) override;
    std::vector<KeyStep> press(Qt::Key key, Qt::KeyboardModifiers modifiers) override;

  private:
    class Watch;

    // Waits for the server to give the input focus to the window the keys are meant for.
    KeyStep focus_step() const;
    // Sends the key's (and its modifiers') presses or releases.
    void send(Qt::Key key, Qt::KeyboardModifiers modifiers, bool down);
    // Steps that end once the program has been handed every event sent before them.
    std::vector<KeyStep> handed_over();

    Display* display_ = nullptr;
    std::unique_ptr<QWindow> marked_window_;
    unsigned long marker_ = 0;
    std::unique_ptr<Watch> watch_;
    int saved_delay_ = 0;
    int saved_interval_ = 0;
};

}  // namespace kestran::test
