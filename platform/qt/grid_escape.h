#pragma once

#include <initializer_list>

class QWidget;

namespace kestran {

// Escape typed in one of `window`'s grids, or in an editor open on one of its cells, changes
// nothing and goes no further: no open edit is dropped or closed, and the window does not take
// the key as its close (and so ask about, or drop, what was typed). Editors that the grid's own
// delegate opens, and widgets laid inside a grid, count as the grid's; `cell_editors` names those
// laid over a grid from outside it. Elsewhere in the window Escape does what it did before.
void keep_escape_in_grids(QWidget& window, std::initializer_list<QWidget*> cell_editors = {});

}  // namespace kestran
