/*
 * Gives each scenario test a fresh project file: the constructor builds a temporary core database,
 * points the program state at a project file in its folder, fills that file from the scenario
 * fixture and sets the in-memory project's type. Tests then change the file directly through exec.
 */
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "core_test_db.h"
#include "dialog_service.h"
#include "policy_project.h"
#include "policy_test_files.h"
#include "program_state.h"

namespace kestran::test {

// A practice project holding the scenarios of tests/fixtures/policy_scenarios.sql over the
// core database of tests/fixtures/policy_fixture.sql.
class PolicyScenarioTest : public ::testing::Test {
  protected:
    // state is made from core, so core must stay declared before state, since members are
    // initialised in declaration order.
    PolicyScenarioTest() : core(QStringLiteral("policy_fixture.sql")), state(state_on(core)) {
        state.policy_project_path = core.file_path(QStringLiteral("project.kpp"));
        make_policy_project(state.policy_project_path, QStringLiteral("policy_scenarios.sql"));
        project.project_type = QStringLiteral("3");
    }
    void exec(const QString& sql) const {
        // Writes straight into the project file on disk, not into the in-memory project.
        Database::open(state.policy_project_path).exec_script(sql);
    }

    // The annual-cost scores of the fixture's classes.
    static double annual_cost(long long class_id) {
        static const std::map<long long, double> scores{{10, 1}, {11, 3}, {12, 1}, {20, 3},
                                                        {21, 1}, {40, 1}, {41, 1}, {42, 1},
                                                        {43, 2}, {60, 0}};
        const auto found = scores.find(class_id);
        // A class missing from the table scores 0, as class 60 does: annual_cost(11) gives 3,
        // annual_cost(99) gives 0.
        return found == scores.end() ? 0 : found->second;
    }

    TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    PolicyProject project;
};

}  // namespace kestran::test
