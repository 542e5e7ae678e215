#pragma once

#include <QIcon>

namespace kestran {

// The pictures of the selection trees' nodes by their image number (1..7), drawn here so that
// they need no file: 1 a form page (enterprise), 2 four jigsaw pieces (component), 3 one piece
// (sub-component), 4 a colour wheel (modifier), 5 a green page with a white M (class of a
// multiple-choice modifier), 6 a red page with a white S (class of a single-choice modifier), 7 a
// no-entry sign. Any other number has no picture.
QIcon tree_picture(int image);

}  // namespace kestran
