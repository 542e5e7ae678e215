/*
 * Checks how the policy window reads a scenario's farm. get_baseline_data and get_future_data fill
 * the component grids, the farm labels and the Edit buttons, and does_farm_exist reports whether a
 * scenario has a farm. Each test starts from the PolicyScenarioTest fixture and changes its stored
 * rows through exec, or its state and labels, before calling the readers. Whether
 * state.policy_project_path is set decides between the open project's tables and the files named
 * by BaseLabel and FutureLabel. A read that fails asks one message and leaves the grids and labels
 * as they were.
 */
#include "scenario_reading.h"

#include "grid_cells.h"
#include "policy_scenario_fixture.h"

namespace kestran {
namespace {

using test::row_cells;
using ScenarioReadingTest = test::PolicyScenarioTest;

TEST_F(ScenarioReadingTest, ComponentsWithTheirChosenClassesEachOnce) {
    // Oversizing the grid first shows that reading sets its row count to a header plus one row per
    // component read, dropping any rows left from before.
    project.CompGridID.setRows(9);
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    EXPECT_EQ(project.Label2, QStringLiteral("Home Farm"));
    // Command10 is enabled once the baseline has components, as Command5 is below for a future
    // with components.
    EXPECT_TRUE(project.is_enabled(QStringLiteral("Command10")));
    ASSERT_EQ(project.CompGridID.Rows(), 4);
    // Core order, not sorted; a component without linked classes has an empty list.
    EXPECT_EQ(row_cells(project.CompGridID, 1).mid(0, 3), (QStringList{"5", "-20-10-60-", ""}));
    EXPECT_EQ(row_cells(project.CompGridID, 2).mid(0, 2), (QStringList{"7", "-40-41-43-"}));
    EXPECT_EQ(row_cells(project.CompGridID, 3).mid(0, 2), (QStringList{"8", ""}));

    // Class 11 is linked under two tables and listed once; an empty farm name is unknown.
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    EXPECT_EQ(project.Label1, kUnknownFarm);
    EXPECT_TRUE(project.is_enabled(QStringLiteral("Command5")));
    EXPECT_EQ(row_cells(project.CompGridID_Future, 1).mid(0, 2), (QStringList{"5", "-21-11-"}));
    EXPECT_TRUE(dialogs.asked().empty());
}

// A component listed again, even written another way, stays one row: a second row would be
// calculated, and counted, twice.
TEST_F(ScenarioReadingTest, AComponentListedAgainIsReadOnce) {
    // The repeats include 'S05' and 's5' beside exact copies of 'S5' and 'S7'.
    exec(
        QStringLiteral("INSERT INTO [XSave Items Baseline] VALUES ('S5'), ('S7'), ('S05'), "
                       "('s5'), ('S5');"));
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    // Header plus the same three components, in the same order and with the same class lists as
    // when nothing was listed twice.
    ASSERT_EQ(project.CompGridID.Rows(), 4);
    EXPECT_EQ(row_cells(project.CompGridID, 1).mid(0, 2), (QStringList{"5", "-20-10-60-"}));
    EXPECT_EQ(row_cells(project.CompGridID, 2).mid(0, 2), (QStringList{"7", "-40-41-43-"}));
    EXPECT_EQ(row_cells(project.CompGridID, 3).mid(0, 2), (QStringList{"8", ""}));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(ScenarioReadingTest, ScenarioWithoutFarmOrComponents) {
    exec(
        QStringLiteral("DELETE FROM [XSave Farm Future];"
                       "DELETE FROM [XSave Items Future] WHERE [Numbers] LIKE 'S%';"));
    // Set beforehand so the test shows that a future without components turns Edit off, not that
    // it was already off.
    project.enabled[QStringLiteral("Command5")] = true;
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    EXPECT_EQ(project.Label1, kUnknownFarm);
    EXPECT_FALSE(project.is_enabled(QStringLiteral("Command5")));
    // Only the header row remains when the future has no components.
    EXPECT_EQ(project.CompGridID_Future.Rows(), 1);

    // A numbers project's future leaves its "Edit" as it was.
    project.project_type = QStringLiteral("2");
    project.enabled[QStringLiteral("Command5")] = true;
    ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
    EXPECT_TRUE(project.is_enabled(QStringLiteral("Command5")));
}

TEST_F(ScenarioReadingTest, WithoutProjectTheLabelledFilesAreRead) {
    const QString farm_a = core.file_path(QStringLiteral("a.kmd"));
    const QString farm_b = core.file_path(QStringLiteral("b.kmd"));
    test::make_farm_file(farm_a, QStringLiteral("farm A"));
    test::make_farm_file(farm_b, QStringLiteral("farm B"));
    // With no project path, the readers go to the files named by BaseLabel and FutureLabel.
    state.policy_project_path.clear();
    project.BaseLabel = farm_a;
    project.FutureLabel = farm_b;
    ASSERT_TRUE(get_future_data(project, state, dialogs, 2));
    // Label1 shows the future file's farm, not the baseline's.
    EXPECT_EQ(project.Label1, QStringLiteral("Farm B"));
    EXPECT_EQ(project.CompGridID_Future.TextMatrix(1, 1), QStringLiteral("-11-"));
    // A numbers project's future is its baseline.
    project.project_type = QStringLiteral("2");
    // For a project of type "2", the future is read from BaseLabel's file, so Label1 now names
    // farm A.
    ASSERT_TRUE(get_future_data(project, state, dialogs, 2));
    EXPECT_EQ(project.Label1, QStringLiteral("Farm A"));

    EXPECT_TRUE(does_farm_exist(project, state, 2));
    project.FutureLabel.clear();
    // With FutureLabel empty, does_farm_exist reports no farm for scenario 2.
    EXPECT_FALSE(does_farm_exist(project, state, 2));
}

TEST_F(ScenarioReadingTest, UnreadableFileChangesNothing) {
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    state.policy_project_path.clear();
    project.BaseLabel = core.file_path(QStringLiteral("gone.kmd"));
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(get_baseline_data(project, state, dialogs, 2));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    // The message names the file that could not be read.
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(project.BaseLabel));
    // Label2 and the grid keep what the earlier read from the project put there.
    EXPECT_EQ(project.Label2, QStringLiteral("Home Farm"));
    EXPECT_EQ(project.CompGridID.Rows(), 4);
    EXPECT_FALSE(does_farm_exist(project, state, 1));
}

TEST_F(ScenarioReadingTest, OpenProjectIgnoresTheLabels) {
    // With a project open, a missing file in BaseLabel does not matter; only the project's own
    // baseline farm row counts.
    project.BaseLabel = core.file_path(QStringLiteral("gone.kmd"));
    EXPECT_TRUE(does_farm_exist(project, state, 1));
    exec(QStringLiteral("DELETE FROM [XSave Farm Baseline];"));
    EXPECT_FALSE(does_farm_exist(project, state, 1));
    // Removing the baseline's farm row leaves scenario 2's farm in place.
    EXPECT_TRUE(does_farm_exist(project, state, 2));
}

}  // namespace
}  // namespace kestran
