#pragma once

#include <vector>

class QWidget;

namespace kestran {

// The controls of `window` that Tab goes through, in the order the screen shows them: the window
// is cut into bands from top to bottom wherever no control spans the gap between them, each band
// into columns from left to right, and so on down; controls that no such cut parts (laid over one
// another) go top to bottom, then left to right. A group box, a frame or a page of tabs keeps its
// controls together, ordered so within it. Hidden controls come after the shown ones of their
// frame, in the order they had.
std::vector<QWidget*> screen_order(QWidget& window);

// Tab and Shift+Tab go through the controls of `window` in `screen_order` rather than in the
// order they were made: the focus chain is set so whenever the window is shown, and again before
// each Tab, so that controls shown, hidden or moved since take their places. A control's own
// inner controls (the box of a spin box, the editor open over a grid's cell) stay right after it.
void follow_screen_with_tab(QWidget& window);

// In `screen_order`, `control` comes first among the shown controls of its frame, wherever the
// screen shows it: a box filled in before the buttons beside it.
void take_tab_first_in_frame(QWidget& control);

}  // namespace kestran
