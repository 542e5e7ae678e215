#pragma once

#include <QString>

namespace kestran {

// The classic numbers of the two special folders the programs ask for.
constexpr int kDesktopFolder = 0;
constexpr int kDocumentsFolder = 5;

// The path of the user's desktop (0) or documents folder (5), without a trailing separator;
// empty for any other number or when the desktop names no such folder.
QString get_special_folder_path(int folder);

}  // namespace kestran
