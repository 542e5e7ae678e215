#pragma once

#include <QString>

namespace kestran {

// What the file dialogs make of the names and folders they are given.

// The one extension a filter in Qt's form names ("CSV file (*.csv)" gives "csv"); empty when
// it names none or several.
QString filter_extension(const QString& filter);

// `path` with the filter's extension added unless its file name already ends with it:
// "hillside" becomes "hillside.kmd" and "St. Mary's" "St. Mary's.kmd"; "hill.kmd" stays.
QString with_filter_extension(const QString& path, const QString& filter);

// The folder a dialog starts in: `folder` itself, or the nearest folder above it that exists
// (the documents folder before "My KESTRAN Files" is made, say). Never a file name.
QString existing_dialog_folder(const QString& folder);

}  // namespace kestran
