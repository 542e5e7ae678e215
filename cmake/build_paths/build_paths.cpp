#include "build_paths.h"

#include <QFile>
#include <cstdlib>

namespace kestran::build_paths {

QString source_dir() { return QStringLiteral(KESTRAN_SOURCE_DIR); }
QString program_dir() { return QStringLiteral(KESTRAN_PROGRAM_DIR); }
QString test_cache_dir() { return QStringLiteral(KESTRAN_TEST_CACHE_DIR); }
QString test_locale_dir() { return QStringLiteral(KESTRAN_TEST_LOCALE_DIR); }

QString source_file_text(const QString& relative_path) {
    QFile file(source_dir() + QStringLiteral("/") + relative_path);
    if (!file.open(QIODevice::ReadOnly)) std::abort();
    return QString::fromUtf8(file.readAll());
}

}  // namespace kestran::build_paths
