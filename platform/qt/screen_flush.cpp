#include "screen_flush.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QWidget>
#include <cstdlib>

namespace kestran {

void put_on_screen(QWidget& widget) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    widget.repaint();
    if (QGuiApplication::platformName() != u"xcb") return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection) return;
    // A request answered in turn: every request sent before it has been carried out.
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

}  // namespace kestran
