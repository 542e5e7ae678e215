#pragma once

#include <QString>

#include "database.h"

namespace kestran {

// The suffixes of a project's two scenarios; a farm assessment file's tables have none.
inline const QString kBaselineSuffix = QStringLiteral(" Baseline");
inline const QString kFutureSuffix = QStringLiteral(" Future");

// Replaces the six saved-assessment tables named with `to_suffix` in `target` by the rows of
// those named with `from_suffix` in `source`, in stored order, values as stored. Every target
// table is emptied first, so an empty or missing source table leaves no rows of an earlier farm
// behind. A source table that is present must have its fields. Throws DatabaseError; the caller
// holds the transaction.
void copy_scenario_tables(Database& source, const QString& from_suffix, Database& target,
                          const QString& to_suffix);

// Confirms that the file behind `db` is a farm assessment file: its item table with the item
// codes. Throws DatabaseError naming the file.
void require_farm_assessment_tables(Database& db);

// `PolicyCentral.database_table_copy`: the saved assessment of the farm file `oldfile` into the
// baseline (`tp` 1) or future (`tp` 2) tables of the project open as `project`. The farm file is
// checked first and only read, in one transaction with SQLite's integrity check of it: a farm
// file that fails the check throws `DamagedFileError`, and nothing read from it is kept.
void database_table_copy(const QString& oldfile, Database& project, int tp);

}  // namespace kestran
