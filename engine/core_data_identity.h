#pragma once

#include <QString>

#include "database.h"

namespace kestran {

// What a farm's results and mitigation options were worked from in the core database: "2:" and
// a SHA-256 digest, in hexadecimal, of the tables a farm run and its mitigation search read
// (components, structure, modifiers and their classes with their costs, the factor tables, data
// items, calculations and the derived tables built from them), every row in stored order. Of a
// table the runs read by key (`keyed_core_tables`) only the fields they read are taken, so a
// note, a description or another field no run reads changes nothing; of every other table, every
// field. Stored order stays in: a run reads the first of the rows stored under one key, and an
// administrator's save keeps the rows it does not change in their place. An update or an edit
// that changes any factor, cost or class gives another identity; tables no run reads
// (references, case studies, the version) take no part, and a table the core lacks counts as
// one without rows. Worked once for the core as it stands on disk (`worked_once_for_content`).
// Throws DatabaseError when a table cannot be read.
QString core_data_identity(Database& core);

// The identity of `core` in the form `recorded` was worked in: files written before this form
// record a digest of every field of those tables without its "2:", and are judged by that
// digest of the core in use now, so that their options stay beside an unchanged core.
QString core_data_identity_as_recorded(const QString& recorded, Database& core);

}  // namespace kestran
