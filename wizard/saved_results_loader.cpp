#include "saved_results_loader.h"

#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "database.h"
#include "number_text.h"
#include "user_database_files.h"
#include "xsave_tables.h"

namespace kestran {
namespace {

constexpr int kMostStoredIndex = 10'000'000;

struct StoredCell {
    int gid;
    int row;
    int col;
    QString text;
};

// A stored grid number, row or column: a whole number from `low` to `high`, as the field holds
// it. Text that is no number, and a number out of range, are no position at all: read leniently
// they would land on row 0 or wrap round to another grid.
int stored_whole(const Recordset& rs, const QString& field, int low, int high) {
    const QVariant value = rs.field(field);
    std::optional<double> number;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong)
        number = value.toDouble();
    else if (!value.isNull())
        number = parse_number(value.toString());
    if (!number || !(*number >= low && *number <= high) || *number != std::floor(*number))
        throw std::runtime_error("a stored cell has no valid position");
    return static_cast<int>(*number);
}

std::vector<StoredCell> stored_cells(Database& db, const QString& table) {
    std::vector<StoredCell> cells;
    for (Recordset rs = db.OpenRecordset(Select(table)); !rs.Eof(); rs.MoveNext())
        cells.push_back({stored_whole(rs, QStringLiteral("GID"), 1, 6),
                         stored_whole(rs, QStringLiteral("GRow"), 0, kMostStoredIndex),
                         stored_whole(rs, QStringLiteral("GCol"), 0, kMostStoredIndex),
                         rs.text(QStringLiteral("GData"))});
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
            update_user_file(
                path, [&](Database& db) { db.create_table(table); }, writable);
        if (cells.empty()) return;
        std::vector<Grid> filled = filled_grids(grids, cells, state.decimal_char());
        for (std::size_t i = 0; i < grids.size(); ++i) *grids[i] = std::move(filled[i]);
        state.saved_results_loaded = 1;
    } catch (const std::exception&) {
        dialogs.MsgBox(QStringLiteral("The results saved in the file \"%1\" could not be read. "
                                      "They will be calculated again.")
                           .arg(path),
                       msgbox::OKOnly + msgbox::Exclamation,
                       QStringLiteral("Display previous results"));
    }
}

}  // namespace kestran
