/*
 * Requires each policy project table in the database, skipping only a missing normalisation factor
 * table.
 */
#include "project_file_check.h"

#include "user_database_files.h"

namespace kestran {

void require_policy_project_tables(Database& db) {
    for (const TableDef& table : policy_project_tables()) {
        // A missing factor table is allowed, since loading fills the factors another way.
        if (table.name == u"Norm Factors" && !db.has_table(table.name)) continue;
        db.require_table(table);
    }
}

}  // namespace kestran
