#pragma once

#include <QString>

#include "database.h"

namespace kestran {

// Adds a component under the lowest free Component ID, inside the caller's transaction. IDs are
// reused and a deleted component leaves its link rows behind, so the rows still naming the ID
// (component links at either end, enterprise links, data-item links) are removed first: the new
// component starts with none. Its ID.
long long add_component(Database& db, const QString& name, long long category, long long type);

}  // namespace kestran
