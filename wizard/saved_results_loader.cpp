#include "saved_results_loader.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include "database.h"
#include "number_text.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"
#include "xsave_tables.h"

namespace kestran {
namespace {

struct StoredCell {
    int gid;
    int row;
    int col;
    QString text;
};

// The cells of the six grids. A record of any other grid number is left alone, as no grid of
// the wizard is stored under it; a cell of the six without a valid position makes the table
// unusable.
std::vector<StoredCell> stored_cells(Database& db, const QString& table) {
    std::vector<StoredCell> cells;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext()) {
        const std::optional<int> gid = stored_cell_index(rs.field(QStringLiteral("GID")), 1, 6);
        if (!gid) continue;
        const std::optional<int> row =
            stored_cell_index(rs.field(QStringLiteral("GRow")), 0, kMostStoredCellIndex);
        const std::optional<int> col =
            stored_cell_index(rs.field(QStringLiteral("GCol")), 0, kMostStoredCellIndex);
        if (!row || !col) throw std::runtime_error("a stored cell has no valid position");
        cells.push_back({*gid, *row, *col, rs.text(QStringLiteral("GData"))});
    }
    return cells;
}

// The grids as the cells make them. Every cell of a grid is stored, so a grid's extent never
// needs more cells than it has records; a file asking for more is refused rather than let it
// make the program reserve memory without bound. A file saved on a machine with the other
// decimal mark has its figures shown, and read by the report, with this machine's.
std::vector<Grid> filled_grids(const StoredGridsToFill& grids,
                               const std::vector<StoredCell>& cells, QChar decimal_separator) {
    std::vector<Grid> result;
    for (const Grid* g : grids) result.push_back(*g);
    for (int gid = 1; gid <= 6; ++gid) {
        long long records = 0;
        int rows = 0;
        int cols = 0;
        for (const StoredCell& c : cells) {
            if (c.gid != gid) continue;
            ++records;
            rows = std::max(rows, c.row + 1);
            cols = std::max(cols, c.col + 1);
        }
        if (records == 0) continue;
        if (static_cast<long long>(rows) * cols > records)
            throw std::runtime_error("stored cells outside the stored extent");
        Grid& grid = result[static_cast<std::size_t>(gid - 1)];
        if (rows > grid.Rows()) grid.setRows(rows);
        if (cols > grid.Cols()) grid.setCols(cols);
        for (const StoredCell& c : cells)
            if (c.gid == gid)
                grid.setTextMatrix(c.row, c.col, with_decimal_separator(c.text, decimal_separator));
    }
    return result;
}

}  // namespace

void load_xsave_results_data(ProgramState& state, const StoredGridsToFill& grids,
                             DialogService& dialogs, const WritableCheck& writable) {
    state.saved_results_loaded = 0;
    const QString& path = state.current_assessment_path;
    const QString suffix = xsave_suffix(state.xsave_scenario);
    const TableDef table = results_data_table(suffix);
    try {
        std::vector<StoredCell> cells;
        bool repair = false;
        {
            Database db = Database::open_user_file(path);
            if (db.has_table(table.name))
                cells = stored_cells(db, table.name);
            else
                // A file that holds the scenario's other tables gets the cell table it lacks: a
                // farm assessment file its plain one, a policy project its scenario's. A policy
                // project read without a scenario is left alone.
                repair = db.has_table(QStringLiteral("XSave Items") + suffix) &&
                         (state.xsave_scenario != 0 ||
                          !db.has_table(QStringLiteral("XSave Items Baseline")));
        }
        if (repair)
            state.file_stamps.own_write(path, [&](const FileStamp* known) {
                update_user_file(
                    path, [&](Database& db) { db.create_table(table); }, writable, known);
            });
        if (cells.empty()) return;
        std::vector<Grid> filled = filled_grids(grids, cells, state.decimal_char());
        for (std::size_t i = 0; i < grids.size(); ++i) *grids[i] = std::move(filled[i]);
        state.saved_results_loaded = 1;
    } catch (const std::exception& error) {
        // A file in use is not read on without its results: it is told as in use instead.
        const auto* database = dynamic_cast<const DatabaseError*>(&error);
        if (database && file_in_use(*database)) throw;
        dialogs.MsgBox(QStringLiteral("The results saved in the file \"%1\" could not be read. "
                                      "They will be calculated again.")
                           .arg(path),
                       msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Display previous results"));
    }
}

}  // namespace kestran
