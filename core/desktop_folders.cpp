/*
 * Maps the desktop and documents folder numbers to the writable location Qt reports for each,
 * passed through absolute_file_path; every other number returns an empty string without asking Qt.
 */
#include "desktop_folders.h"

#include <QStandardPaths>

#include "file_paths.h"

namespace kestran {

QString get_special_folder_path(int folder) {
    QStandardPaths::StandardLocation location;
    switch (folder) {
        case kDesktopFolder:
            location = QStandardPaths::DesktopLocation;
            break;
        case kDocumentsFolder:
            location = QStandardPaths::DocumentsLocation;
            break;
        default:
            return {};
    }
    const QString path = QStandardPaths::writableLocation(location);
    return absolute_file_path(path);
}

}  // namespace kestran
