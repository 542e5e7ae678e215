#include "core_database_ready.h"

#include "core_layout.h"
#include "cut_short_change.h"
#include "database.h"
#include "sqlite_file_check.h"

namespace kestran {

void ready_core_database(const QString& path) {
    try {
        finish_cut_short_change(path);
        Database core = Database::open_for_reading(path);
        read_and_check_integrity(core, path, [] {});
        refuse_core_layout(core);
    } catch (const DatabaseError& error) {
        throw DatabaseError(error.code(), core_unreadable_text(path, error));
    }
}

QString core_unreadable_text(const QString& path, const DatabaseError& error) {
    return QStringLiteral("The core database \"%1\" cannot be read: %2")
        .arg(path, QString::fromUtf8(error.what()));
}

}  // namespace kestran
