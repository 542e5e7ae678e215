#include "saved_result_grids.h"

#include "database.h"
#include "table_inserter.h"
#include "user_database_files.h"
#include "xsave_tables.h"

namespace kestran {

void save_xsave_results(const ProgramState& state, double emissions, double sequestration) {
    const QString table = QStringLiteral("XSave Results") + xsave_suffix(state.xsave_scenario);
    Database db = Database::open_user_file(state.current_assessment_path);
    Transaction transaction(db);
    // Readers take the first row: no older row may stay in front of the new one.
    db.DeleteRows(Select(table));
    Recordset rs = db.OpenRecordset(Select(table));
    rs.AddNew();
    rs.setField(QStringLiteral("Emissions"), emissions);
    rs.setField(QStringLiteral("Sequestration"), sequestration);
    rs.Update();
    transaction.commit();
}

void save_xsave_results_data(const ProgramState& state, const RunContext& ctx) {
    // The grids by their number in the file, 1 to 6.
    const Grid* const grids[] = {&ctx.OutputGrid, &ctx.ParentGridDisplay, &ctx.CompGridDisplay,
                                 &ctx.MitPotMain, &ctx.QuantMitGrid,      &ctx.CompGridID};
    const TableDef table = results_data_table(xsave_suffix(state.xsave_scenario));
    Database db = Database::open_user_file(state.current_assessment_path);
    Transaction transaction(db);
    if (!db.has_table(table.name)) db.create_table(table);
    db.DeleteRows(Select(table.name));
    TableInserter inserter(db, table.name, {"GID", "GRow", "GCol", "GData"});
    for (int gid = 1; gid <= 6; ++gid) {
        const Grid& grid = *grids[gid - 1];
        for (int r = 0; r < grid.Rows(); ++r) {
            for (int c = 0; c < grid.Cols(); ++c) {
                inserter.set(0, gid);
                inserter.set(1, r);
                inserter.set(2, c);
                inserter.set(3, grid.TextMatrix(r, c));
                inserter.insert();
            }
        }
    }
    transaction.commit();
}

}  // namespace kestran
