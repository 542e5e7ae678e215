#pragma once

#include <QString>

namespace kestran::update {

// True when the file is an intact SQLite database (`PRAGMA integrity_check` answers "ok") that
// holds the tables and fields the runs read of its core database (`core_layout`). A new core
// database is installed only when it passes.
bool is_core_database(const QString& path);

}  // namespace kestran::update
