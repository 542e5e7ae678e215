/*
 * Gives tests the path of the core database the build placed in the program folder, and opens a
 * private copy of it in a temporary directory.
 */
#include "shipped_core_db.h"

#include <QFile>
#include <stdexcept>

#include "build_paths.h"

namespace kestran::test {

QString shipped_core_db_path() {
    return kestran::build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb");
}

Database copy_of_shipped_core_db(const QTemporaryDir& dir) {
    const QString copy = dir.filePath(QStringLiteral("kestran1.mdb"));
    // QFile::copy returns false when the source is missing or the target name already exists in
    // `dir`.
    if (!QFile::copy(shipped_core_db_path(), copy))
        throw std::runtime_error("the build made no core database in the program folder");
    return Database::open(copy);
}

}  // namespace kestran::test
