/*
 * Tests for the scenario builder's edit and reload commands, run against the policy scenario
 * fixture's project, state and dialogs. The fixture replaces the wizard, modifier-variation and
 * page services with lambdas that append a line to `calls`, so each test can check which services
 * ran and in what order. The wizard lambda can also run `wizard_sql` on the project database,
 * standing in for the edits a user would make. Each test then checks the project fields and the
 * rebuilt grids.
 */
#include "builder_commands.h"

#include "data_requirements.h"
#include "grid_cells.h"
#include "policy_scenario_fixture.h"
#include "scenario_reading.h"

namespace kestran {
namespace {

using test::row_cells;

class BuilderCommandsTest : public test::PolicyScenarioTest {
  protected:
    BuilderCommandsTest() {
        services.annual_cost = annual_cost;
        // Records the scenario number, the assessment path and the mode as the command left them
        // on entry, so tests see the state before the wizard runs.
        services.run_wizard = [this](ProgramState& s) {
            calls << QStringLiteral("wizard %1 '%2' %3")
                         .arg(s.xsave_scenario)
                         .arg(s.current_assessment_path)
                         .arg(s.wizard_mode);
            // Resets the mode, as a finished wizard run would, so later checks see it cleared.
            s.wizard_mode = 0;
            if (!wizard_sql.isEmpty()) exec(wizard_sql);
        };
        // Builds a two-row modifier grid: a header row and one "Nitrate additive" row keyed
        // "-11-". Tests expect values filed under that key to land on this row.
        services.generate_fixed_mod_variations = [this](PolicyProject& p) {
            calls << QStringLiteral("variations");
            p.FixedModsData = Grid(2, 1);
            p.FixedModsDataID = Grid(2, 1);
            p.FixedModsData.setTextMatrix(0, 0, QStringLiteral("Feed additive"));
            p.FixedModsData.setTextMatrix(1, 0, QStringLiteral("Nitrate additive"));
            p.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-11-"));
        };
        services.show_html_policy = [this](PolicyProject&) { calls << QStringLiteral("page"); };
    }

    ScenarioBuilderServices services;
    // Service calls in the order they were made; empty means no service ran.
    QStringList calls;
    // SQL that the fake wizard runs; when empty, the wizard changes no data.
    QString wizard_sql;
};

// Row 1 is ticked, so only that row is replaced by the settings factor and the project is marked
// modified.
TEST_F(BuilderCommandsTest, LoadFromSettingsReplacesTheFactors) {
    project.project_modified = 0;
    set_tick(project.MSFlexGrid3, 1, 0);
    load_norm_factors_click(project, test::two_settings_factors);
    EXPECT_EQ(project.project_modified, 1);
    EXPECT_EQ(row_cells(project.MSFlexGrid3, 1), (QStringList{"", "From settings", "10"}));
}

// With no project path, the command shows one message and stops, so no service runs and nothing is
// marked modified.
TEST_F(BuilderCommandsTest, EditWithoutProjectOrBaselineSaysSo) {
    state.policy_project_path.clear();
    project.project_modified = 0;
    dialogs.answer_msgbox(msgbox::OK);
    edit_baseline_click(project, state, dialogs, services);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].prompt, kNoProjectText);
    EXPECT_EQ(project.project_modified, 0);
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(BuilderCommandsTest, PracticeEditRebuildsAndKeepsMatchingValues) {
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    project.FixedModsData = Grid(2, 3);
    project.FixedModsDataID = Grid(2, 3);
    // The old layout files values under "-11-" in data columns B3 and F3. The rebuilt grid, which
    // has a single column, must regain those columns and carry 7.5 and 8 into its "-11-" row.
    project.FixedModsDataID.setTextMatrix(1, 0, QStringLiteral("-11-"));
    project.FixedModsDataID.setTextMatrix(0, 1, QStringLiteral("B3"));
    project.FixedModsDataID.setTextMatrix(0, 2, QStringLiteral("F3"));
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("7.5"));
    project.FixedModsData.setTextMatrix(1, 2, QStringLiteral("8"));
    state.current_assessment_path = QStringLiteral("/some/farm.kmd");
    wizard_sql = QStringLiteral("UPDATE [XSave Farm Baseline] SET [Farm] = 'Edited';");

    edit_baseline_click(project, state, dialogs, services);
    // The path shows as '' although it was set above, so the command clears it before calling the
    // wizard.
    EXPECT_EQ(calls, (QStringList{"wizard 1 '' 1", "variations", "page"}));
    EXPECT_EQ(state.xsave_scenario, 0);
    EXPECT_TRUE(state.current_assessment_path.isEmpty());
    EXPECT_EQ(project.Label2, QStringLiteral("Edited"));
    EXPECT_EQ(project.recalc_needed, 1);
    EXPECT_EQ(project.project_modified, 1);
    EXPECT_EQ(project.ModGridDiff.Rows(), 6);
    EXPECT_EQ(row_cells(project.FixedModsDataID, 0), (QStringList{"", "B3", "F3"}));
    EXPECT_EQ(row_cells(project.FixedModsData, 1), (QStringList{"Nitrate additive", "7.5", "8"}));
}

// A number project (type "2") gets no "variations" call. Instead, the edited baseline tables are
// copied over the future ones.
TEST_F(BuilderCommandsTest, NumbersEditCopiesTheBaselineToTheFuture) {
    project.project_type = QStringLiteral("2");
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    ASSERT_TRUE(number_project_get_dataitems(project, state, dialogs));
    // Row 2's tick must survive the rebuild that follows the edit.
    set_tick(project.DataSelectGrid, 2, 1);
    wizard_sql = QStringLiteral(
        "UPDATE [XSave Farm Baseline] SET [Farm] = 'Edited';"
        "DELETE FROM [XSave Results Data Baseline];");
    edit_baseline_click(project, state, dialogs, services);
    EXPECT_EQ(calls, (QStringList{"wizard 1 '' 1", "page"}));
    EXPECT_EQ(test::table_rows(state.policy_project_path, QStringLiteral("XSave Farm Future")),
              QStringList{"Edited"});
    EXPECT_EQ(test::table_rows(state.policy_project_path, QStringLiteral("XSave Items Future")),
              test::table_rows(state.policy_project_path, QStringLiteral("XSave Items Baseline")));
    // The emptied baseline results leave no future results behind.
    EXPECT_TRUE(
        test::table_rows(state.policy_project_path, QStringLiteral("XSave Results Data Future"))
            .isEmpty());
    EXPECT_EQ(project.Label1, QStringLiteral("Edited"));
    EXPECT_TRUE(is_ticked(project.DataSelectGrid, 2, 1));
    EXPECT_FALSE(is_ticked(project.DataSelectGrid, 1, 1));
}

// Without a project, the wizard gets scenario 0 and the imported baseline file's path instead of
// the project database.
TEST_F(BuilderCommandsTest, EditWithoutProjectEditsTheImportedFile) {
    state.policy_project_path.clear();
    project.BaseLabel = core.file_path(QStringLiteral("a.kmd"));
    project.FutureLabel = core.file_path(QStringLiteral("b.kmd"));
    test::make_farm_file(project.BaseLabel, QStringLiteral("farm A"));
    test::make_farm_file(project.FutureLabel, QStringLiteral("farm B"));
    edit_baseline_click(project, state, dialogs, services);
    EXPECT_EQ(calls.first(), QStringLiteral("wizard 0 '%1' 1").arg(project.BaseLabel));
    EXPECT_EQ(project.Label2, QStringLiteral("Farm A"));
    EXPECT_TRUE(state.current_assessment_path.isEmpty());
}

}  // namespace
}  // namespace kestran
