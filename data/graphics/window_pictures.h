#pragma once

#include <QDir>

namespace kestran {

// Draws the pictures of the program's windows as PNG files into `dir`: the file-type and
// program icons, the menu images menu1..menu16, the assessment list's pictures list1..list11,
// the launcher's large icons, the logos and the message dialog's pictures. False when a file
// cannot be written.
bool draw_window_pictures(const QDir& dir);

}  // namespace kestran
