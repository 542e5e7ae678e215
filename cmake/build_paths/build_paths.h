#pragma once

#include <QString>

// Where this build's source tree, program folder, test database cache and test locales are. Only the one source
// file behind these is compiled with the folders' absolute paths, so every other object file of the
// tests and benchmarks is the same in any clone and the compiler cache serves a clone elsewhere.
namespace kestran::build_paths {

QString source_dir();
QString program_dir();
QString test_cache_dir();
// The C library locales the tests run under, built for this build (`tests/CMakeLists.txt`).
QString test_locale_dir();

// The whole text of a file of the source tree (a fixture or the core schema), read as UTF-8;
// a benchmark without its fixture cannot measure anything, so a missing file aborts.
QString source_file_text(const QString& relative_path);

}  // namespace kestran::build_paths
