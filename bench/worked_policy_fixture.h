#pragma once
// The worked example of the policy calculation tests, as the benchmarks that grow it build it:
// the core of tests/fixtures/policy_calc_fixture.sql and the project of policy_calc_project.sql.

#include <QDir>
#include <QString>

#include "build_paths.h"
#include "database.h"
#include "lookup_tables.h"
#include "program_state.h"
#include "user_database_files.h"

namespace kestran::bench_fixture {

// Builds the worked core database in `folder` and points `state` at it, with the decimal point
// and the warming potentials the worked figures were made with.
inline void use_worked_policy_core(ProgramState& state, const QDir& folder) {
    state.core_db_path = folder.filePath(QStringLiteral("kestran1.mdb"));
    {
        Database core = Database::create(state.core_db_path);
        core.exec_script(build_paths::source_file_text(QStringLiteral("data/core/schema.sql")));
        core.exec_script(build_paths::source_file_text(
            QStringLiteral("tests/fixtures/policy_calc_fixture.sql")));
    }
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
}

// Creates the worked project at `path` and returns it open, for the benchmark to grow.
inline Database create_worked_policy_project(const QString& path) {
    create_policy_project_db(path);
    Database project = Database::open(path);
    project.exec_script(
        build_paths::source_file_text(QStringLiteral("tests/fixtures/policy_calc_project.sql")));
    return project;
}

}  // namespace kestran::bench_fixture
