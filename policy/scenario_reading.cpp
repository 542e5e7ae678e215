#include "scenario_reading.h"

#include "database.h"
#include "program_state.h"
#include "scenario_tables_copy.h"

namespace kestran {

bool does_farm_exist(const PolicyProject& project, const ProgramState& state, int source) {
    const bool in_project = !state.policy_project_path.isEmpty();
    const QString file = in_project    ? state.policy_project_path
                         : source == 1 ? project.BaseLabel
                                       : project.FutureLabel;
    if (file.isEmpty()) return false;
    const QString table =
        QStringLiteral("XSave Farm") +
        (in_project ? (source == 1 ? kBaselineSuffix : kFutureSuffix) : QString());
    try {
        Database db = Database::open_for_reading(file);
        return !db.OpenRecordset(Select(table)).Eof();
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace kestran
