#pragma once

#include <QMenu>
#include <initializer_list>

namespace kestran {

// Gives drop-down menus a white background, their highlighted entry still drawn in the
// palette's highlight colours, as the rest of the desktop draws it.
void colour_menus_white(std::initializer_list<QMenu*> menus);

}  // namespace kestran
