#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "database.h"

namespace kestran {

// The tables of the four kinds of file the program creates, in creation order.
std::vector<TableDef> workspace_tables();
std::vector<TableDef> farm_save_tables(const QString& suffix = QString());
std::vector<TableDef> bookmark_tables();
std::vector<TableDef> policy_project_tables();

// The table that stores result-grid cells; older assessment files may lack it.
TableDef results_data_table(const QString& suffix = QString());
// What the results in that table were worked from: one row giving the identity of the core data
// ("Core Data") and a digest of the cells as saved ("Results Data"). Not among the tables a file
// is created with: written beside the results, so earlier files lack it and a version that
// rewrites the results without it leaves a row that no longer matches them.
TableDef results_core_data_table(const QString& suffix = QString());

// Makes an empty database file at `path` holding `tables`. The file is built under a temporary
// name in the same folder, created exclusively, and only then renamed over `path` and the
// folder synced, so a failure or a crash leaves any earlier file at `path` as it was; a file it
// replaces passes on its permissions and group. Failures throw DatabaseError.
void create_database_file(const QString& path, const std::vector<TableDef>& tables);

// Whether `path` is a database holding the workspace's tables.
bool is_workspace(const QString& path);

// Each creator makes an empty file at `path` with the tables of its kind. The workspace is
// scratch space the program replaces at will, so it refuses to replace a file that is not a
// workspace, or that is one of `never_replace` (the core database, the open farm file) under
// any name.
void create_workspace_db(const QString& path, const QStringList& never_replace = {});
void create_farm_save_db(const QString& path);
void create_bookmark_db(const QString& path);
void create_policy_project_db(const QString& path);

}  // namespace kestran
