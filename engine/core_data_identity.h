#pragma once

#include <QString>

#include "database.h"

namespace kestran {

// What a farm's results and mitigation options were worked from in the core database: a SHA-256
// digest, in hexadecimal, of every row, in stored order, of the tables a farm run and its
// mitigation search read (components, structure, modifiers and their classes with their costs,
// the factor tables, data items, calculations and the derived tables built from them). Two cores
// give one identity only when those tables hold the same rows in the same order, so an update or
// an administrator's edit that changes any factor, cost or class gives another; tables no run
// reads (references, case studies, the version) take no part. A table the core lacks counts as
// one without rows. Throws DatabaseError when a table cannot be read.
QString core_data_identity(Database& core);

}  // namespace kestran
