#pragma once

#include <QPixmap>

namespace kestran {

// The basket's pictures, drawn here so that they need no file: the empty basket, the basket
// holding options, and the small icon that flies into it.
QPixmap empty_basket_picture(int size);
QPixmap full_basket_picture(int size);
QPixmap flying_option_picture(int size);

}  // namespace kestran
