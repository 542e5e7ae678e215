#include "saved_results_loader.h"

#include <gtest/gtest.h>

#include <QFile>

#include "database.h"
#include "grid_cells.h"
#include "qt_print.h"
#include "user_database_files.h"
#include "wizard_file_fixture.h"

namespace kestran {
namespace {

using test::row_cells;

class SavedResultsLoader : public testing::Test, public test::WizardFiles {
  protected:
    SavedResultsLoader() {
        state.current_assessment_path = path("farm.kmd");
        create_farm_save_db(state.current_assessment_path);
    }
    // Stores a full grid of `rows` x `cols` cells "r/c" as grid `gid`.
    void store(int gid, int rows, int cols, const QString& table = "XSave Results Data") {
        Database db = Database::open(state.current_assessment_path);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                db.execute(QStringLiteral("INSERT INTO [%1] VALUES (?, ?, ?, ?)").arg(table),
                           {gid, r, c, QStringLiteral("%1/%2").arg(r).arg(c)});
    }
    void load() { load_xsave_results_data(state, stored_result_grids(ctx), dialogs); }
    // A file of a 2 x 2 grid 2 and the record `sql`, loaded into an empty overview grid with
    // `answers` answering.
    void load_beside(const char* sql, ScriptedDialogService& answers) {
        create_farm_save_db(state.current_assessment_path);
        store(2, 2, 2);
        Database::open(state.current_assessment_path).execute(sql);
        ctx.comp.ParentGridDisplay = Grid(1, 1);
        ctx.output.OutputGrid = Grid(1, 1);
        load_xsave_results_data(state, stored_result_grids(ctx), answers);
    }
};

TEST_F(SavedResultsLoader, GridsGrowButNeverShrink) {
    ctx.comp.ParentGridDisplay = Grid(8, 2);
    ctx.comp.ParentGridDisplay.setTextMatrix(6, 1, "earlier");
    ctx.output.OutputGrid = Grid(2, 5);
    ctx.output.OutputGrid.setTextMatrix(0, 4, "earlier");
    const Grid untouched = ctx.miti.MitPotMain;
    store(2, 5, 2);
    store(1, 12, 3);
    load();
    EXPECT_EQ(state.saved_results_loaded, 1);
    EXPECT_EQ(ctx.comp.ParentGridDisplay.Rows(), 8);
    EXPECT_EQ(row_cells(ctx.comp.ParentGridDisplay, 4), (QStringList{"4/0", "4/1"}));
    EXPECT_EQ(ctx.comp.ParentGridDisplay.TextMatrix(6, 1), "earlier");
    EXPECT_EQ(ctx.output.OutputGrid.Rows(), 12);
    EXPECT_EQ(ctx.output.OutputGrid.Cols(), 5);
    EXPECT_EQ(row_cells(ctx.output.OutputGrid, 11), (QStringList{"11/0", "11/1", "11/2", "", ""}));
    EXPECT_EQ(ctx.output.OutputGrid.TextMatrix(0, 4), "earlier");
    EXPECT_EQ(row_cells(ctx.miti.MitPotMain, 0), row_cells(untouched, 0));
    EXPECT_EQ(ctx.miti.MitPotMain.Rows(), untouched.Rows());
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SavedResultsLoader, AnEmptyOrMissingCellTableMeansNoSavedResults) {
    state.saved_results_loaded = 1;
    load();
    EXPECT_EQ(state.saved_results_loaded, 0);

    // An older farm assessment file gets the table, and so does an older policy project's
    // scenario; a policy project read without a scenario gets no plain-named table.
    Database::open(state.current_assessment_path).execute("DROP TABLE [XSave Results Data]");
    load();
    EXPECT_EQ(state.saved_results_loaded, 0);
    EXPECT_TRUE(Database::open(state.current_assessment_path).has_table("XSave Results Data"));

    state.current_assessment_path = path("project.kpp");
    create_policy_project_db(state.current_assessment_path);
    Database::open(state.current_assessment_path)
        .execute("DROP TABLE [XSave Results Data Baseline]");
    for (const int scenario : {0, 1}) {
        state.xsave_scenario = scenario;
        load();
        EXPECT_EQ(state.saved_results_loaded, 0);
    }
    Database project = Database::open(state.current_assessment_path);
    EXPECT_FALSE(project.has_table("XSave Results Data"));
    EXPECT_TRUE(project.has_table("XSave Results Data Baseline"));
    EXPECT_EQ(project.OpenRecordset(Select("XSave Results Data Baseline")).RecordCount(), 0);
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SavedResultsLoader, TheScenarioPicksTheTable) {
    state.current_assessment_path = path("project.kpp");
    create_policy_project_db(state.current_assessment_path);
    store(6, 2, 2, "XSave Results Data Future");
    state.xsave_scenario = 1;
    load();
    EXPECT_EQ(state.saved_results_loaded, 0);
    state.xsave_scenario = 2;
    load();
    EXPECT_EQ(state.saved_results_loaded, 1);
    EXPECT_EQ(row_cells(ctx.comp.CompGridID, 1).first(2), (QStringList{"1/0", "1/1"}));
}

TEST_F(SavedResultsLoader, AnUnreadableTableIsReportedAndLeavesTheGrids) {
    const std::vector<const char*> bad_cells{
        "INSERT INTO [XSave Results Data] VALUES (1, -1, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (1, 0.5, 0, 'x')",
        // One cell claiming a huge extent: refused, not allocated.
        "INSERT INTO [XSave Results Data] VALUES (1, 5000000, 5000000, 'x')",
        // Positions that are no whole number in range, rather than read as row 0 or grid 1.
        "INSERT INTO [XSave Results Data] VALUES (2, 'NaN', 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (2, 0, 'first', 'x')",
        "INSERT INTO [XSave Results Data] VALUES (2, NULL, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (6, 1, 2.5, 'x')",
    };
    for (const char* sql : bad_cells) {
        SCOPED_TRACE(sql);
        ScriptedDialogService answers;
        answers.answer_msgbox(msgbox::OK);
        state.saved_results_loaded = 1;
        load_beside(sql, answers);
        EXPECT_EQ(state.saved_results_loaded, 0);
        EXPECT_EQ(answers.asked().size(), 1u);
        EXPECT_EQ(ctx.comp.ParentGridDisplay.Rows(), 1) << "no grid is half loaded";
    }
}

// No grid of the wizard is stored under any other grid number: such records are left alone,
// whatever positions they hold, and the six grids load as stored.
TEST_F(SavedResultsLoader, RecordsOfOtherGridNumbersAreLeftAlone) {
    const std::vector<const char*> other_grids{
        "INSERT INTO [XSave Results Data] VALUES (7, 0, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (0, 3, 3, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (4294967297, 0, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES ('two', 0, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (2.5, 0, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (NULL, 0, 0, 'x')",
        "INSERT INTO [XSave Results Data] VALUES (9, 'first', -1, 'x')",
    };
    for (const char* sql : other_grids) {
        SCOPED_TRACE(sql);
        ScriptedDialogService answers;
        state.saved_results_loaded = 0;
        load_beside(sql, answers);
        EXPECT_EQ(state.saved_results_loaded, 1);
        EXPECT_TRUE(answers.asked().empty());
        EXPECT_EQ(ctx.comp.ParentGridDisplay.Rows(), 2);
        EXPECT_EQ(row_cells(ctx.comp.ParentGridDisplay, 1), (QStringList{"1/0", "1/1"}));
        EXPECT_EQ(ctx.output.OutputGrid.Rows(), 1);
        EXPECT_EQ(ctx.output.OutputGrid.TextMatrix(0, 0), "");
    }
}

}  // namespace
}  // namespace kestran
