#pragma once

#include <QString>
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

// Makes an empty database file at `path` holding `tables`. The file is built under a temporary
// name in the same folder and only then renamed over `path`, so a failure leaves any earlier
// file at `path` as it was. Failures throw DatabaseError.
void create_database_file(const QString& path, const std::vector<TableDef>& tables);

// Each creator makes an empty file at `path` with the tables of its kind.
void create_workspace_db(const QString& path);
void create_farm_save_db(const QString& path);
void create_bookmark_db(const QString& path);
void create_policy_project_db(const QString& path);

}  // namespace kestran
