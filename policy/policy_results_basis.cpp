/*
 * Decides whether the last calculation's conclusion still stands by comparing the core identity it
 * recorded with the core's identity now, and adds the recalculation flag to that.
 */
#include "policy_results_basis.h"

#include "core_data_identity.h"
#include "database.h"
#include "database_error.h"
#include "policy_project.h"

namespace kestran {

// Opening or reading the core can throw `DatabaseError`, which counts as a mismatch.
bool worked_beside_core_now(const PolicyProject& project, const QString& core_db_path) {
    if (project.results_core_data.isEmpty()) return true;
    try {
        Database core = Database::open_for_reading(core_db_path);
        return core_data_identity(core) == project.results_core_data;
    } catch (const DatabaseError&) {
        return false;
    }
}

bool policy_results_current(const PolicyProject& project, const QString& core_db_path) {
    return project.recalc_needed == 0 && worked_beside_core_now(project, core_db_path);
}

}  // namespace kestran
