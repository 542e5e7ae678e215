/*
 * Saves a run's results into the assessment file: a totals row, every cell of six result grids,
 * and a record pairing the core data with a SHA-256 digest of the stored cells. Writing cells and
 * record share one transaction, and the record comes last because its digest is taken from the
 * cells just written. Reading returns the recorded core data only while that digest still matches
 * the cells, so cells rewritten without a record disown any older one. save_run_results puts
 * totals and cells into one file update guarded by the file's stamps, and reports failure in a
 * dialog instead of throwing.
 */
#include "saved_result_grids.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

#include "file_replacement.h"
#include "table_inserter.h"
#include "user_database_files.h"
#include "xsave_tables.h"

namespace kestran {

StoredGrids stored_result_grids(const RunContext& ctx) {
    // The array position plus one becomes each grid's GID in the file, so reordering these would
    // read and write grids under another grid's number.
    return {&ctx.output.OutputGrid, &ctx.comp.ParentGridDisplay, &ctx.comp.CompGridDisplay,
            &ctx.miti.MitPotMain,   &ctx.miti.QuantMitGrid,      &ctx.comp.CompGridID};
}

StoredGridsToFill stored_result_grids(RunContext& ctx) {
    return {&ctx.output.OutputGrid, &ctx.comp.ParentGridDisplay, &ctx.comp.CompGridDisplay,
            &ctx.miti.MitPotMain,   &ctx.miti.QuantMitGrid,      &ctx.comp.CompGridID};
}

void write_xsave_results(Database& db, int xsave_scenario, double emissions, double sequestration) {
    const QString table = QStringLiteral("XSave Results") + xsave_suffix(xsave_scenario);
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

namespace {

// A digest of the cells as the file holds them, in stored order.
QString cells_digest(Database& db, const QString& table) {
    // A fixed stream version keeps the bytes, and so the digest, the same for the same cells;
    // changing it would make every recorded digest mismatch.
    QCryptographicHash digest(QCryptographicHash::Sha256);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        for (const char* field : {"GID", "GRow", "GCol", "GData"})
            out << rs.field(QString::fromLatin1(field));
    digest.addData(bytes);
    return QString::fromLatin1(digest.result().toHex());
}

void write_results_core_data(Database& db, const QString& suffix, const QString& core_data) {
    const TableDef record = results_core_data_table(suffix);
    // A file lacking the table gets it only when there is core data to record.
    if (!db.has_table(record.name)) {
        if (core_data.isEmpty()) return;
        db.create_table(record);
    }
    // The old record goes even when nothing new is recorded, so it cannot vouch for cells it was
    // not taken from.
    db.DeleteRows(Select(record.name));
    if (core_data.isEmpty()) return;
    // Taken after the cells were inserted in the caller's transaction, so it covers exactly what
    // was just stored.
    const QString cells = cells_digest(db, results_data_table(suffix).name);
    Recordset rs = db.OpenRecordset(Select(record.name));
    rs.AddNew();
    rs.setField(QStringLiteral("Core Data"), core_data);
    rs.setField(QStringLiteral("Results Data"), cells);
    rs.Update();
}

}  // namespace

void write_xsave_results_data(Database& db, int xsave_scenario, const StoredGrids& grids,
                              const QString& core_data) {
    const TableDef table = results_data_table(xsave_suffix(xsave_scenario));
    Transaction transaction(db);
    if (!db.has_table(table.name)) db.create_table(table);
    db.DeleteRows(Select(table.name));
    TableInserter inserter(db, table.name, {"GID", "GRow", "GCol", "GData"});
    // Row 0 and empty cells are stored too; a 3 by 4 grid adds 12 rows under its GID.
    for (int gid = 1; gid <= 6; ++gid) {
        const Grid& grid = *grids[static_cast<std::size_t>(gid - 1)];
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
    // Must follow the inserts: the digest is read from this table.
    write_results_core_data(db, xsave_suffix(xsave_scenario), core_data);
    transaction.commit();
}

QString saved_results_core_data(Database& db, int xsave_scenario) {
    const QString suffix = xsave_suffix(xsave_scenario);
    const TableDef record = results_core_data_table(suffix);
    const QString cells = results_data_table(suffix).name;
    if (!db.has_table(record.name) || !db.has_table(cells)) return {};
    db.require_table(record);
    Recordset rs = db.OpenRecordset(Select(record.name));
    // No row, or a digest that differs from the cells now stored, means the record belongs to
    // other results.
    if (rs.Eof() || rs.text(QStringLiteral("Results Data")) != cells_digest(db, cells)) return {};
    return rs.text(QStringLiteral("Core Data"));
}

void save_xsave_results(const ProgramState& state, double emissions, double sequestration) {
    update_user_file(state.current_assessment_path, [&](Database& db) {
        write_xsave_results(db, state.xsave_scenario, emissions, sequestration);
    });
}

void save_xsave_results_data(const ProgramState& state, const RunContext& ctx) {
    update_user_file(state.current_assessment_path, [&](Database& db) {
        write_xsave_results_data(db, state.xsave_scenario, stored_result_grids(ctx), ctx.core_data);
    });
}

bool save_run_results(ProgramState& state, const RunContext& ctx, double emissions,
                      double sequestration, DialogService& dialogs) {
    const QString& path = state.current_assessment_path;
    try {
        const bool written = state.file_stamps.own_write(path, [&](const FileStamp* known) {
            // Totals and cells go in one update, so they land together or not at all.
            update_user_file(
                path,
                [&](Database& db) {
                    write_xsave_results(db, state.xsave_scenario, emissions, sequestration);
                    write_xsave_results_data(db, state.xsave_scenario, stored_result_grids(ctx),
                                             ctx.core_data);
                },
                path_is_writable, known);
        });
        // 1 tells the report the save was skipped because the file changed since this instance
        // knew it.
        state.run_results_save_skipped = written ? 0 : 1;
        return written;
    } catch (const std::exception& error) {
        dialogs.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical, kSaveErrorTitle);
        return false;
    }
}

}  // namespace kestran
