#pragma once

#include <QRect>

class QWidget;

namespace kestran {

// Gives a window the screen's free area, maximised. Where a window manager maximises it, it
// stays so; where none does (a bare X server, or a manager that declines), the window still
// keeps its frame, and so its status bar, on the screen: once shown, a frame that reaches past
// the free area is drawn back inside it.
void fill_screen(QWidget& window);

// The client rectangle whose frame fills `area`, for a window whose frame is `frame` around
// the client rectangle `client`; `client` itself when the frame already lies inside.
QRect client_inside(const QRect& area, const QRect& frame, const QRect& client);

}  // namespace kestran
