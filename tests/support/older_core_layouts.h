// Cores of an older layout: sound by SQLite and holding the core tables, but without a table or
// field that the runs read (or without one that no run reads), for the tests that the copier, the
// headless tool, the window's start and every run judge a core's layout alike.
#pragma once

#include <QString>

#include "core_layout.h"
#include "database.h"

namespace kestran::test {

struct OlderCoreLayout {
    const char* name;
    const char* change;  // the statement that leaves the core so
    const char* table;   // what the refusal names: the table and its field, or the table alone
    const char* field;   // null when the table is gone; both null when no run reads what is gone
};

inline constexpr OlderCoreLayout kOlderCoreLayouts[] = {
    {"without the emissions' data quality", "ALTER TABLE [Emissions] DROP COLUMN [Quality]",
     "Emissions", "Quality"},
    {"without the calculations' impact category",
     "ALTER TABLE [Calculations] DROP COLUMN [Impact Cat]", "Calculations", "Impact Cat"},
    {"without the classes' annual costs",
     "ALTER TABLE [Modifier Classes] DROP COLUMN [Annual costs]", "Modifier Classes",
     "Annual costs"},
    {"without the lowest emissions of each component's fixed classes",
     "DROP TABLE [Emissions_processed_minmax]", "Emissions_processed_minmax", nullptr},
    // No run reads the units: the administrators' units and the search window do.
    {"without the units", "DROP TABLE [Units]", nullptr, nullptr},
};

inline bool refused(const OlderCoreLayout& c) { return c.table != nullptr; }

// The words every reader of the core refuses such a core in; empty for one no run refuses.
inline QString older_layout_refusal(const OlderCoreLayout& c) {
    const QString until = QStringLiteral(
        ", which the farm and policy runs read. The program does not use the core data until a "
        "core database that holds it is installed.");
    if (!c.table) return {};
    if (!c.field)
        return QStringLiteral("The core database has no table \"%1\"").arg(QLatin1String(c.table)) +
               until;
    return QStringLiteral("The core database's table \"%1\" has no field \"%2\"")
               .arg(QLatin1String(c.table), QLatin1String(c.field)) +
           until;
}

// Leaves the core at `path` holding the tables and fields of `core_layout` alone: every other
// table dropped, every other field of theirs dropped, each kept one declared as it was.
inline void reduce_to_core_layout(const QString& path) {
    Database core = Database::open(path);
    for (const QString& table : core.table_names()) {
        const auto in_layout = std::find_if(
            core_layout().begin(), core_layout().end(), [&](const CoreLayoutTable& t) {
                return t.table.compare(table, Qt::CaseInsensitive) == 0;
            });
        if (in_layout == core_layout().end()) {
            core.execute(QStringLiteral("DROP TABLE %1").arg(quoted_name(table)));
            continue;
        }
        for (const FieldDef& f : core.table_def(table).fields)
            if (!in_layout->fields.contains(f.name, Qt::CaseInsensitive))
                core.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                                 .arg(quoted_name(table), quoted_name(f.name)));
    }
}

}  // namespace kestran::test
