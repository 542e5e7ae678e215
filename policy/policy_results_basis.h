#pragma once

#include <QString>

namespace kestran {

struct PolicyProject;

// Whether what the last calculation concluded for the project, its result grids or a refusal of
// its own values, was worked from the core database at `core_db_path` as it stands now
// (`PolicyProject::results_core_data` against `core_data_identity`): a core copied over, updated
// or edited since gives other factors, so the figures stand for it no longer. A conclusion that
// read no core stands beside any; a core that cannot be read now stands beside none.
bool worked_beside_core_now(const PolicyProject& project, const QString& core_db_path);

// Whether the result grids stand for the project as it is: calculated since its last edit
// (`recalc_needed` 0), beside the core in use now.
bool policy_results_current(const PolicyProject& project, const QString& core_db_path);

}  // namespace kestran
