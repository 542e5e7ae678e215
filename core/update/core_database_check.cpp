#include "core_database_check.h"

#include "core_layout.h"
#include "database.h"
#include "database_error.h"
#include "sqlite_file_check.h"

namespace kestran::update {

bool is_core_database(const QString& path) {
    if (!check_sqlite_file(path).intact) return false;
    try {
        Database core = Database::open_for_reading(path);
        return core_layout_refusal(core).isEmpty();
    } catch (const DatabaseError&) {
        return false;
    }
}

}  // namespace kestran::update
