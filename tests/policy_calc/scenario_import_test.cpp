// A scenario imported into a saved practice project, then the project saved, closed and opened
// again in the policy window and in the headless run tool: both give the figures the session
// showed, and the opening says nothing, since the import left the file as the window held it.

#include <gtest/gtest.h>

#include "builder_commands.h"
#include "database.h"
#include "file_bytes.h"
#include "grid_cells.h"
#include "journal_on_disk.h"
#include "killed_writer.h"
#include "project_file_load.h"
#include "typed_values_carry.h"
#include "user_database_files.h"
#include "window_and_tool.h"

namespace kestran::test {
namespace {

class ScenarioImportTest : public WindowAndToolTest {
  protected:
    // A farm assessment file of the worked project's farm holding `sql` (tables without suffix).
    QString farm_file(const QString& name, const QString& sql) const {
        const QString path = core.file_path(name);
        QFile::remove(path);
        create_farm_save_db(path);
        Database::open(path).exec_script(
            QStringLiteral("INSERT INTO [XSave Farm] VALUES ('Home Farm');") + sql);
        return path;
    }
};

// The worked project's farm saved without results ("Not calculated"), imported as its baseline or
// as its future: the comparison reads that scenario's totals as 0, so the fertiliser, which the
// saved baseline and future gave the same total (29.03 both, no data column), now takes part, and
// the grid gains its baseline and future columns beside the three cow values, which keep their
// circumstances. The import says so at once, naming the scenario without saved results as the
// cause rather than the import, the user types the fertiliser's 10,000 and 8,000 kg N
// into the new columns, and the project calculates, saves and reopens to the worked figures in
// the window and the tool.
// Worked by hand: before the import only the cows count, 100 x 0.117 = 11.7 t CH4, 292.5 t CO2e
// at 25, against 40 x 0.117 + 60 x 0.0819 = 9.594 t, 239.85 t CO2e; after it the worked totals,
// the fertiliser adding 10,000 x 0.00000974286 = 0.0974 t N2O (29.03 t CO2e at 298) to the
// baseline and 8,000 x the same = 0.0779 t (23.23 t CO2e) to the future.
TEST_F(ScenarioImportTest, AScenarioSavedWithoutResultsReopensToTheSessionsFigures) {
    const struct {
        const char* scenario;
        const char* other;
        const char* additive;  // the class of the feed additive the scenario ticks
        void (PolicyCentralModel::*import)();
    } cases[] = {{"baseline", "future", "N1", &PolicyCentralModel::import_baseline},
                 {"future", "baseline", "N2", &PolicyCentralModel::import_future}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        const QString path = project_with(
            QStringLiteral("without_results.kpp"),
            kSavedResults +
                QStringLiteral(
                    "UPDATE [XSave Results Data Future] SET GData = '29.03' WHERE GRow = 2 AND "
                    "GCol = 6;"
                    "DELETE FROM [Components] WHERE [Comp ID] = 24;"
                    "DELETE FROM [Policy Grids] WHERE GCol > 2;"));
        const QString farm = farm_file(
            QStringLiteral("not_calculated.kmd"),
            QStringLiteral("INSERT INTO [XSave Items] VALUES ('S12'), ('%1'), ('S24'), ('N10'), "
                           "('S33');")
                .arg(QLatin1String(c.additive)));
        QStringList before_import, after_import;
        const Outcome session = open_in_both(path, msgbox::OK, [&](Window& window) {
            PolicyCentralModel& model = window.model;
            model.select_node(QStringLiteral("R1"));
            before_import = total_rows(model.project.PolicyRep1Grid);
            window.dialogs.answer_file(farm);
            (model.*c.import)();
            EXPECT_EQ(model.project.project_modified, 0);
            EXPECT_EQ(row_cells(model.project.FixedModsDataID, 0),
                      (QStringList{"", "B1", "F1", "B9", "F9"}));
            EXPECT_EQ(row_cells(model.project.FixedModsData, 1),
                      (QStringList{"No additive", "100", "40", "", ""}));
            model.cell_edited(1, 3, QStringLiteral("10000"));
            model.cell_edited(1, 4, QStringLiteral("8000"));
            model.select_node(QStringLiteral("R1"));
            after_import = total_rows(model.project.PolicyRep1Grid);
            EXPECT_TRUE(model.file_save());
        });
        EXPECT_EQ(before_import, (QStringList{"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85",
                                              "Change 0 -2.11 0 -52.65"}));
        EXPECT_EQ(session.messages, QStringList{data_grid_rebuilt_text(
                                        {kScenarioWithoutSavedResultsReason.arg(
                                             QLatin1String(c.scenario), QLatin1String(c.other)),
                                         {3, 0, 0, 0},
                                         {}})});
        EXPECT_EQ(after_import, kWorkedTotals);
        EXPECT_EQ(tool_total_rows(session.tool), kWorkedTotals)
            << session.tool.errors.toStdString();
        EXPECT_EQ(session.tool.exit_code, 0) << session.tool.errors.toStdString();

        const Outcome reopened = open_in_both(path);
        EXPECT_EQ(reopened.messages, QStringList());
        EXPECT_EQ(reopened.window_totals, kWorkedTotals);
        EXPECT_EQ(tool_total_rows(reopened.tool), kWorkedTotals);
        EXPECT_EQ(reopened.tool.exit_code, 0) << reopened.tool.errors.toStdString();
    }
}

// A baseline of the worked project's farm saved with its results, but listing the fertiliser
// before the cows: the comparison gives the same circumstances with the data columns in the
// other order. The import rebuilds the grid in that order at once, carries all five typed values
// and says so; the project then calculates the worked figures, and so do the file the import
// saved and a Save As copy, reopened in the window and in the tool, without a word about the
// grid.
TEST_F(ScenarioImportTest, ABaselineOfAnotherLayoutIsSavedInItAndReopensWithoutAWord) {
    const QString path = project_with(QStringLiteral("layout.kpp"), kSavedResults);
    const QString copy = core.file_path(QStringLiteral("layout copy.kpp"));
    const QString farm = farm_file(
        QStringLiteral("fertiliser_first.kmd"),
        QStringLiteral("INSERT INTO [XSave Items] VALUES ('S24'), ('N10'), ('S12'), ('N1'), "
                       "('S33');"
                       "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '24'), "
                       "(6, 1, 6, '29.03'), (6, 2, 0, '12'), (6, 2, 6, '292.5');"));
    QStringList imported;
    const Outcome session = open_in_both(path, msgbox::OK, [&](Window& window) {
        PolicyCentralModel& model = window.model;
        window.dialogs.answer_file(farm);
        model.import_baseline();
        EXPECT_EQ(row_cells(model.project.FixedModsDataID, 0),
                  (QStringList{"", "B9", "F9", "B1", "F1"}));
        EXPECT_EQ(row_cells(model.project.FixedModsData, 1),
                  (QStringList{"No additive", "10000", "8000", "100", "40"}));
        model.select_node(QStringLiteral("R1"));
        imported = total_rows(model.project.PolicyRep1Grid);
        window.dialogs.answer_file(copy);
        EXPECT_TRUE(model.file_save_as());
    });
    EXPECT_EQ(session.messages,
              QStringList{data_grid_rebuilt_text(
                  {kScenarioImportedReason.arg(QStringLiteral("baseline")), {5, 0, 0, 0}, {}})});
    EXPECT_EQ(imported, kWorkedTotals);
    EXPECT_EQ(tool_total_rows(session.tool), kWorkedTotals);
    for (const QString& file : {path, copy}) {
        SCOPED_TRACE(file.toStdString());
        // Twice: a grid rebuilt on opening would be rebuilt, and said, at every opening.
        for (int opening = 0; opening < 2; ++opening) {
            const Outcome reopened = open_in_both(file);
            EXPECT_EQ(reopened.messages, QStringList());
            EXPECT_EQ(reopened.window_totals, kWorkedTotals);
            EXPECT_EQ(tool_total_rows(reopened.tool), kWorkedTotals);
            EXPECT_EQ(reopened.tool.exit_code, 0) << reopened.tool.errors.toStdString();
        }
    }
}

// The baseline farm of the test above, whose writer (another program) was killed inside its
// transaction, every ticked item deleted in the file and the journal that undoes it beside it:
// the window's import reads the farm as its last commit left it, the engine undoing the change
// first as it does for a file it may write, and the project takes the worked figures as from the
// farm never cut short; the farm is byte for byte as committed, with no journal left. Before,
// the import, whose reading of the farm may not write it, said it was no farm assessment file
// and imported nothing, while the main window opened the same farm whole.
TEST_F(ScenarioImportTest, AFarmWhoseWriterWasKilledIsImportedAsItsLastCommitLeftIt) {
    const JournalOnDisk as_the_program_writes;
    const QString path = project_with(QStringLiteral("cut short farm.kpp"), kSavedResults);
    const QString farm = farm_file(
        QStringLiteral("cut_short.kmd"),
        QStringLiteral("INSERT INTO [XSave Items] VALUES ('S24'), ('N10'), ('S12'), ('N1'), "
                       "('S33');"
                       "INSERT INTO [XSave Results Data] VALUES (6, 1, 0, '24'), "
                       "(6, 1, 6, '29.03'), (6, 2, 0, '12'), (6, 2, 6, '292.5');"));
    const QByteArray committed = read_all(farm);
    cut_short_by_a_killed_writer(farm, QStringLiteral("DELETE FROM [XSave Items]"));
    QStringList imported;
    const Outcome session = open_in_both(path, msgbox::OK, [&](Window& window) {
        window.dialogs.answer_file(farm);
        window.model.import_baseline();
        window.model.select_node(QStringLiteral("R1"));
        imported = total_rows(window.model.project.PolicyRep1Grid);
    });
    EXPECT_EQ(session.messages,
              QStringList{data_grid_rebuilt_text(
                  {kScenarioImportedReason.arg(QStringLiteral("baseline")), {5, 0, 0, 0}, {}})});
    EXPECT_EQ(imported, kWorkedTotals);
    EXPECT_EQ(read_all(farm), committed);
    EXPECT_FALSE(QFile::exists(farm + QStringLiteral("-journal")));
}

}  // namespace
}  // namespace kestran::test
