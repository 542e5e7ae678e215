#pragma once

#include <QString>

namespace kestran {

// Sets the file's access time to now, its modification time untouched: the recent lists order
// files by when the program last used them, which relatime and noatime mounts do not record. A
// file the user does not own refuses the change, which then does not matter.
void touch_access_time(const QString& path);

}  // namespace kestran
