#pragma once

#include "database.h"

namespace kestran {

// Confirms that `db` holds the tables of a policy project with their fields; the normalisation
// factor table, missing in older projects, is checked only when present. Throws DatabaseError.
void require_policy_project_tables(Database& db);

}  // namespace kestran
