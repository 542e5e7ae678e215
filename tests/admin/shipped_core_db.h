#pragma once

#include <QString>
#include <QTemporaryDir>

#include "database.h"

namespace kestran::test {

// The core database the build put into the program folder.
QString shipped_core_db_path();

// A copy, in `dir`, of the core database the build put into the program folder, so that a test
// may rebuild its tables without touching the shipped file.
Database copy_of_shipped_core_db(const QTemporaryDir& dir);

}  // namespace kestran::test
