/*
 * Tests the saving of run results into the open assessment file: every cell of six result grids
 * goes into a per-scenario cell table, and the two totals go into a one-row totals table. The
 * fixture creates a farm file beside the core fixture database and sets each of the six grids to
 * one empty cell. Each test then changes grids, path or scenario, calls save_xsave_results or
 * save_xsave_results_data, and reopens the file to read back what was stored. Stored cells are
 * compared as "GID:GRow,GCol=GData" strings in the order the table returns them.
 */
#include "saved_result_grids.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "database.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "user_database_files.h"

namespace kestran {
namespace {

using test::ResultsRun;

class SavedResultGrids : public testing::Test {
  protected:
    // The six stored grids start with one empty cell each.
    SavedResultGrids() {
        // Every test writes into this farm file unless it points the path at another file.
        r.state.current_assessment_path = r.core_db.file_path("farm.kmd");
        create_farm_save_db(r.state.current_assessment_path);
        // With each grid at 1 x 1, one save stores exactly six cells, one per grid; the later
        // counts of 6 rest on this.
        for (Grid* g : stored_grids()) *g = Grid(1, 1);
    }
    // The list order follows the stored GIDs: OutputGrid is GID 1, CompGridDisplay GID 3 and
    // CompGridID GID 6, as the expected cells in the first test show.
    std::vector<Grid*> stored_grids() {
        RunContext& ctx = r.ctx;
        return {&ctx.output.OutputGrid, &ctx.comp.ParentGridDisplay, &ctx.comp.CompGridDisplay,
                &ctx.miti.MitPotMain,   &ctx.miti.QuantMitGrid,      &ctx.comp.CompGridID};
    }
    // Each call opens the file anew, so every read sees what the last save left in it.
    Database file() { return Database::open(r.state.current_assessment_path); }
    // Every stored cell as "GID:GRow,GCol=GData", in stored order.
    QStringList stored_cells(const QString& table) {
        Database db = file();
        QStringList cells;
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
            cells << QStringLiteral("%1:%2,%3=%4")
                         .arg(rs.text("GID"), rs.text("GRow"), rs.text("GCol"), rs.text("GData"));
        return cells;
    }
    // Each totals row reads as "Emissions|Sequestration", so one saved pair of 12.5 and -3 gives
    // "12.5|-3".
    QStringList totals(const QString& table) {
        Database db = file();
        QStringList rows;
        for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
            rows << rs.text("Emissions") + "|" + rs.text("Sequestration");
        return rows;
    }

    ResultsRun r;
};

TEST_F(SavedResultGrids, EveryCellOfTheSixGridsIsStoredInGridOrder) {
    RunContext& ctx = r.ctx;
    // With every grid cleared, only the three grids set below store cells: 1 x 2 for GID 1, 2 x 2
    // for GID 3 and 1 x 1 for GID 6, seven cells in all.
    for (Grid* g : stored_grids()) {
        g->setRows(0);
        g->setCols(0);
    }
    ctx.output.OutputGrid.setRows(1);
    ctx.output.OutputGrid.setCols(2);
    ctx.output.OutputGrid.setTextMatrix(0, OutputCol::Output, "Output");
    ctx.comp.CompGridDisplay.setRows(2);
    ctx.comp.CompGridDisplay.setCols(2);
    ctx.comp.CompGridDisplay.setTextMatrix(1, ResultCol::Calculation, "3.5");
    ctx.comp.CompGridID.setRows(1);
    ctx.comp.CompGridID.setCols(1);
    ctx.comp.CompGridID.setTextMatrix(0, CompIdCol::CompId, "Comp ID");
    save_xsave_results_data(r.state, ctx);
    EXPECT_EQ(stored_cells("XSave Results Data"),
              (QStringList{"1:0,0=Output", "1:0,1=", "3:0,0=", "3:0,1=", "3:1,0=", "3:1,1=3.5",
                           "6:0,0=Comp ID"}));
    Database db = file();
    // After one MoveNext the recordset stands on the second stored cell, "1:0,1=", whose text is
    // empty.
    Recordset rs = db.OpenRecordset(Select("XSave Results Data"));
    rs.MoveNext();
    EXPECT_FALSE(rs.is_null("GData")) << "an empty cell is stored as the empty text";
}

TEST_F(SavedResultGrids, SavingAgainReplacesEveryCellOfTheTable) {
    // The first save stores nine cells for GID 1; after the second, only its one cell must remain,
    // beside the five other grids' single cells.
    r.ctx.output.OutputGrid = Grid(3, 3);
    save_xsave_results_data(r.state, r.ctx);
    r.ctx.output.OutputGrid = Grid(1, 1);
    r.ctx.output.OutputGrid.setTextMatrix(0, OutputCol::Output, "again");
    save_xsave_results_data(r.state, r.ctx);
    const QStringList cells = stored_cells("XSave Results Data");
    EXPECT_EQ(cells.filter(QRegularExpression("^1:")), QStringList{"1:0,0=again"});
    EXPECT_EQ(cells.size(), 1 + 5);
}

TEST_F(SavedResultGrids, AFileWithoutTheCellTableGetsIt) {
    struct Case {
        int scenario;
        const char* table;
        const char* file_name;
        void (*create)(const QString&);
    };
    // One old file of each kind: scenario 0 writes a farm file's table, and scenario 1 writes a
    // policy project's table named with " Baseline".
    const Case cases[] = {
        {0, "XSave Results Data", "old.kmd", create_farm_save_db},
        {1, "XSave Results Data Baseline", "old.kpp", create_policy_project_db},
    };
    for (const Case& c : cases) {
        r.state.current_assessment_path = r.core_db.file_path(c.file_name);
        c.create(r.state.current_assessment_path);
        file().execute(QStringLiteral("DROP TABLE [%1]").arg(c.table));
        r.state.xsave_scenario = c.scenario;
        save_xsave_results_data(r.state, r.ctx);
        // The recreated table must match the shipped definition field for field, not just exist.
        const TableDef expected = results_data_table(c.scenario == 0 ? "" : " Baseline");
        EXPECT_EQ(expected.name, c.table);
        EXPECT_TRUE(file().table_def(c.table).fields == expected.fields) << c.table;
        EXPECT_EQ(stored_cells(c.table).size(), 6) << c.table;
    }
}

TEST_F(SavedResultGrids, TheTotalsTableKeepsOneRow) {
    save_xsave_results(r.state, 12.5, -3);
    EXPECT_EQ(totals("XSave Results"), QStringList{"12.5|-3"});
    save_xsave_results(r.state, 7.25, 0);
    EXPECT_EQ(totals("XSave Results"), QStringList{"7.25|0"});
    // A second row, as a copy from another file may leave, goes too: readers take the first.
    file().execute("INSERT INTO [XSave Results] VALUES (1, 1)");
    save_xsave_results(r.state, 4, 2);
    EXPECT_EQ(totals("XSave Results"), QStringList{"4|2"});
}

TEST_F(SavedResultGrids, TheScenarioPicksTheTables) {
    r.state.current_assessment_path = r.core_db.file_path("project.kpp");
    create_policy_project_db(r.state.current_assessment_path);
    // Scenario 1 sends both saves to the Baseline tables and leaves the Future tables empty.
    r.state.xsave_scenario = 1;
    save_xsave_results(r.state, 5, 6);
    save_xsave_results_data(r.state, r.ctx);
    EXPECT_EQ(totals("XSave Results Baseline"), QStringList{"5|6"});
    EXPECT_EQ(stored_cells("XSave Results Data Baseline").size(), 6);
    EXPECT_TRUE(totals("XSave Results Future").isEmpty());
    EXPECT_TRUE(stored_cells("XSave Results Data Future").isEmpty());
}

// The core data the results were worked from is recorded beside them, for the scenario's own
// tables, and read back only while the cells are those it was recorded with: results saved
// again without it (as an earlier version saves them), or without a record, have none. A file
// created with the farm tables alone, as earlier files are, has none either.
TEST_F(SavedResultGrids, TheCoreDataOfTheResultsIsReadBackOnlyBesideTheirCells) {
    // Each read opens the file afresh and asks for the core data recorded for the given scenario.
    const auto recorded = [&](int scenario) {
        Database db = file();
        return saved_results_core_data(db, scenario);
    };
    // Before any save there is no record, so the read gives the empty text.
    EXPECT_EQ(recorded(0), "");
    r.ctx.comp.CompGridID.setTextMatrix(0, 0, "Comp ID");
    r.ctx.core_data = QStringLiteral("core A");
    save_xsave_results_data(r.state, r.ctx);
    EXPECT_EQ(recorded(0), "core A");
    // Only one record stands: the last save's.
    r.ctx.core_data = QStringLiteral("core B");
    save_xsave_results_data(r.state, r.ctx);
    EXPECT_EQ(recorded(0), "core B");
    // Changing one stored cell, GID 6's "Comp ID" to "Comp  ID", makes the cells differ from those
    // the record was made with, so nothing is read back.
    file().execute("UPDATE [XSave Results Data] SET GData = 'Comp  ID' WHERE GID = 6");
    EXPECT_EQ(recorded(0), "");
    save_xsave_results_data(r.state, r.ctx);
    r.ctx.core_data.clear();
    // A save with empty core data removes the record that the previous save made, leaving the core
    // table with no rows.
    save_xsave_results_data(r.state, r.ctx);
    EXPECT_EQ(recorded(0), "");
    EXPECT_EQ(file().OpenRecordset(Select("XSave Results Core")).RecordCount(), 0);

    r.state.current_assessment_path = r.core_db.file_path("project.kpp");
    create_policy_project_db(r.state.current_assessment_path);
    // Scenario 2 records under its own tables; scenario 1's tables in the same file stay without a
    // record.
    r.state.xsave_scenario = 2;
    r.ctx.core_data = QStringLiteral("core C");
    save_xsave_results_data(r.state, r.ctx);
    EXPECT_EQ(recorded(2), "core C");
    EXPECT_EQ(recorded(1), "");
}

TEST_F(SavedResultGrids, FailuresAreReportedAndNoFileIsCreated) {
    // A path to a file that does not exist makes both saves throw, and neither creates the file.
    r.state.current_assessment_path = r.core_db.file_path("missing.kmd");
    EXPECT_THROW(save_xsave_results(r.state, 1, 1), DatabaseError);
    EXPECT_THROW(save_xsave_results_data(r.state, r.ctx), DatabaseError);
    EXPECT_FALSE(QFileInfo::exists(r.state.current_assessment_path));

    r.state.current_assessment_path = r.core_db.file_path("farm.kmd");
    // An existing file that lacks the totals table also throws, rather than having the table
    // created.
    file().execute("DROP TABLE [XSave Results]");
    EXPECT_THROW(save_xsave_results(r.state, 1, 1), DatabaseError);
}

}  // namespace
}  // namespace kestran
