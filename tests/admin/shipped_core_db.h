#pragma once

#include <QTemporaryDir>

#include "database.h"

namespace kestran::test {

// A copy, in `dir`, of the core database the build put into the program folder, so that a test
// may rebuild its tables without touching the shipped file.
Database copy_of_shipped_core_db(const QTemporaryDir& dir);

}  // namespace kestran::test
