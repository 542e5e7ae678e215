#pragma once

#include <QString>

namespace kestran {

// A save builds the new content of a file in a hidden temporary file beside it, named
// ".NAME.XXXXXX" (six letters), and renames it over the file when complete. This is the
// template for QTemporaryFile.
QString save_temporary_template(const QString& path);

// Removes what saves of `path` that never finished (the program killed half way) left beside
// it: hidden temporary files of the pattern above and their journals. Only names of that
// pattern for this file's name are touched, never the file itself.
void remove_save_leftovers(const QString& path);

}  // namespace kestran
