#include "screen_filling.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace kestran {
namespace {

// A window manager frames a new window, and maximises it if it will, within moments; a busy
// start can delay that, so an unframed window is looked at again a few times. Without a window
// manager no frame ever comes and nothing changes.
constexpr int kSettleMilliseconds = 400;
constexpr int kLooks = 8;

class FrameKeeper : public QObject {
  public:
    explicit FrameKeeper(QWidget& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) look_later(1);
        return false;
    }

  private:
    void look_later(int look) {
        QTimer::singleShot(kSettleMilliseconds, this, [this, look] { keep_on_screen(look); });
    }

    void keep_on_screen(int look) {
        const QScreen* screen = window_.screen();
        const QWindow* native = window_.windowHandle();
        if (!screen || !native || !window_.isVisible() || window_.isMinimized()) return;
        // The native window asks the window manager for its frame; the widget's own record of
        // the frame can predate the window manager's framing.
        const QRect client = native->geometry();
        const QRect frame = native->frameGeometry();
        if (frame == client) {
            if (look < kLooks) look_later(look + 1);
            return;
        }
        const QRect inside = client_inside(screen->availableGeometry(), frame, client);
        if (inside != client) window_.setGeometry(inside);
    }

    QWidget& window_;
};

}  // namespace

QRect client_inside(const QRect& area, const QRect& frame, const QRect& client) {
    if (area.contains(frame)) return client;
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(),
                           frame.right() - client.right(), frame.bottom() - client.bottom());
    return area.marginsRemoved(margins);
}

void fill_screen(QWidget& window) {
    if (const QScreen* screen = window.screen()) window.setGeometry(screen->availableGeometry());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
    new FrameKeeper(window);
}

}  // namespace kestran
