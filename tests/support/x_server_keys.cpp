#include "x_server_keys.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <memory>

namespace kestran::test {

namespace {

KeySym key_symbol(Qt::Key key) {
    switch (key) {
        case Qt::Key_Space:
            return XK_space;
        case Qt::Key_Return:
            return XK_Return;
        case Qt::Key_Enter:
            return XK_KP_Enter;
        case Qt::Key_Down:
            return XK_Down;
        case Qt::Key_Up:
            return XK_Up;
        case Qt::Key_Tab:
            return XK_Tab;
        case Qt::Key_Backspace:
            return XK_BackSpace;
        case Qt::Key_Escape:
            return XK_Escape;
        case Qt::Key_Shift:
            return XK_Shift_L;
        case Qt::Key_Control:
            return XK_Control_L;
        case Qt::Key_Alt:
            return XK_Alt_L;
        default:
            if (key >= Qt::Key_A && key <= Qt::Key_Z) return XK_a + (key - Qt::Key_A);
            if (key >= Qt::Key_0 && key <= Qt::Key_9) return XK_0 + (key - Qt::Key_0);
            ADD_FAILURE() << "no X key for Qt key " << key;
            return NoSymbol;
    }
}

// Asked again until it holds, for at most half a minute: a key the server never delivers fails
// the test rather than holding it for ever.
std::function<bool()> within_reason(const char* what, std::function<bool()> holds) {
    auto deadline = std::make_shared<QDeadlineTimer>(30000);
    return [what, holds = std::move(holds), deadline] {
        if (holds()) return true;
        if (!deadline->hasExpired()) return false;
        ADD_FAILURE() << "the X server never " << what;
        return true;
    };
}

}  // namespace

// What the program reads from the server: each key press, before Qt hands it to a window (a
// window a question blocks never gets it), and the notices of the marked window's property.
class XServerKeys::Watch : public QAbstractNativeEventFilter {
  public:
    explicit Watch(xcb_atom_t marker) : marker_(marker) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Watch() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    // By key code.
    QHash<int, int> presses;
    int markers = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const int kind = event->response_type & 0x7f;
        if (kind == XCB_KEY_PRESS)
            ++presses[reinterpret_cast<const xcb_key_press_event_t*>(event)->detail];
        if (kind == XCB_PROPERTY_NOTIFY &&
            reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == marker_)
            ++markers;
        return false;
    }

  private:
    xcb_atom_t marker_;
};

XServerKeys::XServerKeys() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    int event_base = 0;
    int error_base = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event_base, &error_base, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
        return;
    }
    unsigned delay = 0;
    unsigned interval = 0;
    XkbGetAutoRepeatRate(display_, XkbUseCoreKbd, &delay, &interval);
    saved_delay_ = static_cast<int>(delay);
    saved_interval_ = static_cast<int>(interval);
    XAutoRepeatOn(display_);
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, 250, 30);
    marker_ = XInternAtom(display_, "KESTRAN_KEYS_HANDED_OVER", False);
    marked_window_ = std::make_unique<QWindow>();
    marked_window_->create();
    watch_ = std::make_unique<Watch>(static_cast<xcb_atom_t>(marker_));
    XSync(display_, False);
}

XServerKeys::~XServerKeys() {
    if (!display_) return;
    XkbSetAutoRepeatRate(display_, XkbUseCoreKbd, saved_delay_, saved_interval_);
    XCloseDisplay(display_);
}

KeyStep XServerKeys::focus_step() const {
    return {0, {}, within_reason("gave the window the focus", [] {
                QWindow* window = key_window();
                return window && QGuiApplication::focusWindow() == window;
            })};
}

void XServerKeys::send(Qt::Key key, Qt::KeyboardModifiers modifiers, bool down) {
    std::vector<Qt::Key> keys;
    if (modifiers & Qt::ShiftModifier) keys.push_back(Qt::Key_Shift);
    if (modifiers & Qt::ControlModifier) keys.push_back(Qt::Key_Control);
    if (modifiers & Qt::AltModifier) keys.push_back(Qt::Key_Alt);
    keys.push_back(key);
    if (!down) std::reverse(keys.begin(), keys.end());
    for (Qt::Key k : keys)
        XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, key_symbol(k)), down ? True : False,
                          CurrentTime);
    XSync(display_, False);
}

std::vector<KeyStep> XServerKeys::handed_over() {
    auto target = std::make_shared<int>(0);
    return {{0,
             [this, target] {
                 *target = watch_->markers + 1;
                 const long value = *target;
                 XChangeProperty(display_, static_cast<Window>(marked_window_->winId()), marker_,
                                 XA_INTEGER, 32, PropModeReplace,
                                 reinterpret_cast<const unsigned char*>(&value), 1);
                 XSync(display_, False);
             },
             {}},
            // The keys read with the notice are handed to the windows as the event loop turns.
            {30, {}, within_reason("told of the marked property", [this, target] {
                 return watch_->markers >= *target;
             })},
            {30, [] {}, {}}};
}

std::vector<KeyStep> XServerKeys::hold(Qt::Key key, Qt::KeyboardModifiers modifiers,
                                       int repeats) {
    if (!display_) return {};
    const int code = XKeysymToKeycode(display_, key_symbol(key));
    auto pressed_before = std::make_shared<int>(0);
    std::vector<KeyStep> steps{focus_step(),
                               {0,
                                [this, key, modifiers, code, pressed_before] {
                                    *pressed_before = watch_->presses.value(code);
                                    send(key, modifiers, true);
                                },
                                {}},
                               // Held until the program has read the repeats, however slowly
                               // the machine lets it read them.
                               {30, [this, key, modifiers] { send(key, modifiers, false); },
                                within_reason("repeated the key", [this, code, repeats,
                                                                   pressed_before] {
                                    return watch_->presses.value(code) - *pressed_before >=
                                           1 + repeats;
                                })}};
    for (KeyStep& step : handed_over()) steps.push_back(std::move(step));
    return steps;
}

std::vector<KeyStep> XServerKeys::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (!display_) return {};
    std::vector<KeyStep> steps{focus_step(),
                               {30, [this, key, modifiers] { send(key, modifiers, true); }, {}},
                               {30, [this, key, modifiers] { send(key, modifiers, false); }, {}}};
    for (KeyStep& step : handed_over()) steps.push_back(std::move(step));
    return steps;
}

}  // namespace kestran::test
