#include "build_paths.h"

namespace kestran::build_paths {

QString source_dir() { return QStringLiteral(KESTRAN_SOURCE_DIR); }
QString program_dir() { return QStringLiteral(KESTRAN_PROGRAM_DIR); }
QString test_cache_dir() { return QStringLiteral(KESTRAN_TEST_CACHE_DIR); }

}  // namespace kestran::build_paths
