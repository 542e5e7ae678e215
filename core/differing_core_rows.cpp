/*
 * Runs refuse_differing_core_rows and hands back the message of a constraint failure it throws;
 * any other DatabaseError code is rethrown unchanged, and a run that throws nothing gives nothing.
 */
#include "differing_core_rows.h"

#include <sqlite3.h>

#include "core_table_keys.h"
#include "database_error.h"

namespace kestran {

std::optional<QString> differing_core_rows_refusal(Database& core, const QStringList& tables) {
    try {
        refuse_differing_core_rows(core, tables);
    } catch (const DatabaseError& error) {
        if (error.code() != SQLITE_CONSTRAINT) throw;
        return QString::fromUtf8(error.what());
    }
    return std::nullopt;
}

}  // namespace kestran
