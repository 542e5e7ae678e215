#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <vector>

#include "core_test_db.h"
#include "database.h"

namespace kestran::test {

// A new core database in `dir`: the schema of data/core, then the given SQL text.
Database make_core_db(const QTemporaryDir& dir, const QString& sql = {});

// Every row of a table in stored order, each as the texts of the given fields.
std::vector<QStringList> rows_of(Database& db, const QString& table, const QStringList& fields);

}  // namespace kestran::test
