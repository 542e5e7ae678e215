#include "project_file_load.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "data_requirements.h"
#include "data_values.h"
#include "dialog_service.h"
#include "file_management.h"
#include "number_text.h"
#include "program_state.h"
#include "project_file_check.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

struct DamagedFile {};

// A stored index as a whole number within 0..`limit`, or the file is damaged.
int stored_index(const QString& text, int limit) {
    const std::optional<double> value = parse_number(text);
    if (!value || !std::isfinite(*value)) throw DamagedFile{};
    const double whole = std::nearbyint(*value);
    if (whole < 0 || whole > limit) throw DamagedFile{};
    return static_cast<int>(whole);
}

Grid* stored_grid(PolicyProject& project, long long gid) {
    switch (gid) {
        case static_cast<int>(PolicyGridId::FixedModsData):
            return &project.FixedModsData;
        case static_cast<int>(PolicyGridId::FixedModsDataID):
            return &project.FixedModsDataID;
        case static_cast<int>(PolicyGridId::DataSelectGrid):
            return &project.DataSelectGrid;
        case static_cast<int>(PolicyGridId::ModGridDiff):
            return &project.ModGridDiff;
        case static_cast<int>(PolicyGridId::SetAsideValues):
            return &project.SetAsideValues;
        default:
            return nullptr;
    }
}

void read_components(Database& db, PolicyProject& project) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Components")));
    for (; !rs.Eof(); rs.MoveNext()) {
        project.List5.AddItem(rs.text(QStringLiteral("Component Name")));
        project.List5.setItemData(project.List5.NewIndex(),
                                  static_cast<long>(rs.whole(QStringLiteral("Comp ID"))));
    }
}

// True when the project has a type, whose handling then follows once the file is read whole.
bool read_general(Database& db, PolicyProject& project) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("General")));
    if (rs.Eof()) return false;
    const QString type = rs.text(QStringLiteral("Project Type"));
    const QString notes = rs.text(QStringLiteral("Notes"));
    const bool typed = type == u"1" || type == u"2" || type == u"3";
    if (typed) project.project_type = type;
    project.Text1 = notes;
    return typed;
}

void read_norm_factors(Database& db, PolicyProject& project, QChar decimal,
                       const NormFactorLoader& load_norm_factors) {
    Grid& factors = project.MSFlexGrid3;
    std::optional<Recordset> rs;
    if (db.has_table(QStringLiteral("Norm Factors")))
        rs = db.OpenRecordset(Select(QStringLiteral("Norm Factors")));
    if (!rs || rs->Eof()) {
        load_norm_factors(factors);
        return;
    }
    factors.Clear();
    factors.setCols(3);
    factors.setRows(1);
    set_norm_factor_header(factors);
    for (; !rs->Eof(); rs->MoveNext()) {
        const int row = factors.Rows();
        factors.setRows(row + 1);
        if (rs->whole(QStringLiteral("Selected")) == 1) set_tick(factors, row, 0);
        factors.setTextMatrix(row, 1, rs->text(QStringLiteral("Title")));
        factors.setTextMatrix(row, 2,
                              format_number(rs->number(QStringLiteral("NF Value")), decimal));
    }
}

struct StoredCell {
    Grid* grid;
    int row;
    int col;
    QString text;
};

std::vector<Grid*> stored_grids(PolicyProject& project) {
    return {&project.FixedModsData, &project.FixedModsDataID, &project.DataSelectGrid,
            &project.ModGridDiff, &project.SetAsideValues};
}

struct StoredExtent {
    long long records = 0;
    int rows = 0;
    int cols = 0;
};

StoredExtent stored_extent(const Grid& grid, const std::vector<StoredCell>& cells) {
    StoredExtent extent;
    for (const StoredCell& c : cells) {
        if (c.grid != &grid) continue;
        ++extent.records;
        extent.rows = std::max(extent.rows, c.row + 1);
        extent.cols = std::max(extent.cols, c.col + 1);
    }
    return extent;
}

// Saving stores every cell of a grid, so a grid's extent never needs more cells than the file
// holds records for it: a crafted index must not make the program allocate without bound.
void check_stored_extent(const Grid& grid, const std::vector<StoredCell>& cells) {
    const StoredExtent extent = stored_extent(grid, cells);
    if (static_cast<long long>(extent.rows) * extent.cols > extent.records) throw DamagedFile{};
}

void grow_to_stored_extent(Grid& grid, const std::vector<StoredCell>& cells) {
    const StoredExtent extent = stored_extent(grid, cells);
    if (extent.rows > grid.Rows()) grid.setRows(extent.rows);
    if (extent.cols > grid.Cols()) grid.setCols(extent.cols);
}

// The grid that `grid`'s stored cells describe on their own, at their places.
Grid stored_cells_of(const Grid& grid, const std::vector<StoredCell>& cells) {
    const StoredExtent extent = stored_extent(grid, cells);
    Grid stored(std::max(extent.rows, 1), std::max(extent.cols, 1));
    for (const StoredCell& c : cells)
        if (c.grid == &grid) stored.setTextMatrix(c.row, c.col, c.text);
    return stored;
}

// Whether the stored data grid describes the circumstances and data columns of the one the
// type's handling built: the same extent, headers and ids, and the same classes in every row.
bool same_layout(const Grid& stored_data, const Grid& stored_ids, const Grid& data,
                 const Grid& ids) {
    if (stored_data.Rows() != data.Rows() || stored_data.Cols() != data.Cols() ||
        stored_ids.Rows() != ids.Rows() || stored_ids.Cols() != ids.Cols())
        return false;
    for (int r = 0; r < ids.Rows(); ++r)
        for (int c = 0; c < ids.Cols(); ++c)
            if (stored_ids.TextMatrix(r, c) != ids.TextMatrix(r, c)) return false;
    for (int c = 0; c < data.Cols(); ++c) {
        if (stored_data.TextMatrix(0, c) != data.TextMatrix(0, c)) return false;
        if (data_cell_editable(ids, c)) continue;
        for (int r = 1; r < data.Rows(); ++r)
            if (stored_data.TextMatrix(r, c) != data.TextMatrix(r, c)) return false;
    }
    return true;
}

// Whether the stored data grid was laid out for other scenarios than those the type's handling
// has just built the data grid of, whatever the user answered on the way (a declined number of
// circumstances builds the one-row grid). Its rows and columns then no longer describe the
// same circumstances as the rebuilt grid, so writing them over it would mix two layouts: the
// rebuilt grid and comparison stand, the stored values whose circumstance and data item are
// still there are carried into it, and the others are kept aside with those the project kept
// already. A handling that built no data grid (no type, or a scenario missing) leaves the
// stored grid to fill the window.
std::optional<CarriedValues> carry_into_rebuilt_grid(PolicyProject& project,
                                                     const std::vector<StoredCell>& cells) {
    Grid& ids = project.FixedModsDataID;
    if (ids.Rows() < 2) return std::nullopt;
    if (stored_extent(project.FixedModsData, cells).records == 0 &&
        stored_extent(ids, cells).records == 0)
        return std::nullopt;
    const Grid stored_data = stored_cells_of(project.FixedModsData, cells);
    const Grid stored_ids = stored_cells_of(ids, cells);
    if (same_layout(stored_data, stored_ids, project.FixedModsData, ids)) return std::nullopt;
    project.SetAsideValues = stored_cells_of(project.SetAsideValues, cells);
    return restore_data_grid(project, stored_data, stored_ids);
}

// The grids' stored cells, checked.
std::vector<StoredCell> read_stored_cells(Database& db, PolicyProject& project) {
    std::vector<StoredCell> cells;
    TableRows rows(db, QStringLiteral("Policy Grids"),
                   {QStringLiteral("GID"), QStringLiteral("GRow"), QStringLiteral("GCol"),
                    QStringLiteral("GData")});
    while (rows.next()) {
        Grid* grid = stored_grid(project, rows.whole(0));
        if (!grid) continue;
        const int row_limit = grid == &project.SetAsideValues ? kMaxSetAsideRow : kMaxStoredGridRow;
        cells.push_back({grid, stored_index(rows.text(1), row_limit),
                         stored_index(rows.text(2), kMaxStoredGridCol), rows.text(3)});
    }
    for (const Grid* grid : stored_grids(project)) check_stored_extent(*grid, cells);
    // Saved from two grids of one size, both of which the calculation reads cell by cell.
    const StoredExtent data = stored_extent(project.FixedModsData, cells);
    const StoredExtent ids = stored_extent(project.FixedModsDataID, cells);
    if (data.rows != ids.rows || data.cols != ids.cols) throw DamagedFile{};
    return cells;
}

// Fills the grids from their stored cells; the counts of the carried values when the data grid
// was rebuilt instead.
std::optional<CarriedValues> place_stored_cells(PolicyProject& project,
                                                std::vector<StoredCell> cells) {
    const std::vector<Grid*> grids = stored_grids(project);
    const std::optional<CarriedValues> carried = carry_into_rebuilt_grid(project, cells);
    if (carried)
        std::erase_if(cells,
                      [&](const StoredCell& c) { return c.grid != &project.DataSelectGrid; });
    for (Grid* grid : grids) grow_to_stored_extent(*grid, cells);
    // The calculation reads each data row's key, and each keyed column's data, from the same
    // cell of the other grid.
    if (project.FixedModsData.Rows() != project.FixedModsDataID.Rows() ||
        project.FixedModsData.Cols() != project.FixedModsDataID.Cols())
        throw DamagedFile{};
    for (const StoredCell& c : cells) {
        if (c.grid == &project.DataSelectGrid && c.text == kTick)
            set_tick(*c.grid, c.row, c.col);
        else
            c.grid->setTextMatrix(c.row, c.col, c.text);
    }
    return carried;
}

const QString kDataValuesTitle = QStringLiteral("Data values");

// A stored data value beyond the range the calculation holds is shown as stored, so that the
// user sees it and can change it; the user is told at once, since the calculation refuses it.
void warn_of_values_out_of_range(const PolicyProject& project, QChar separator,
                                 DialogService& dialogs) {
    const std::vector<RefusedCell> cells =
        out_of_range_cells(project.FixedModsData, project.FixedModsDataID, separator);
    if (cells.empty()) return;
    QString text = out_of_range_text(project.FixedModsData, cells.front());
    if (cells.size() > 1)
        text += QStringLiteral(" %1 stored values are beyond that range.").arg(cells.size());
    dialogs.MsgBox(text + QStringLiteral("\n\nThe values are shown as stored; the calculation "
                                         "will not run until they are changed."),
                   msgbox::OKOnly + msgbox::Exclamation, kDataValuesTitle);
}

}  // namespace

QString data_grid_rebuilt_text(const CarriedValues& values) {
    QString text = QStringLiteral(
                       "The scenarios have changed since this project was saved, so its data "
                       "grid was rebuilt for them.\n\nTyped values carried over into the rebuilt "
                       "grid: %1\nTyped values that could not be carried over: %2")
                       .arg(values.carried)
                       .arg(values.set_aside);
    if (values.set_aside > 0)
        text += QStringLiteral(
            "\n\nThose are for circumstances or data items the grid no longer has. They are "
            "kept with the project and come back into the grid if their circumstances and data "
            "items return.");
    return text;
}

bool load_policy_data_hub(PolicyProject& project, const QString& path, const ProgramState& state,
                          DialogService& dialogs, const NormFactorLoader& load_norm_factors,
                          const ProjectTypeSelection& select_type) {
    PolicyProject loaded;
    loaded.project_modified = project.project_modified;
    loaded.recalc_needed = project.recalc_needed;
    loaded.project_type = project.project_type;
    loaded.enabled = project.enabled;
    loaded.FixedModsData = Grid(1, 1);
    loaded.FixedModsDataID = Grid(1, 1);
    loaded.DataSelectGrid.setRows(1);
    std::optional<CarriedValues> rebuilt;
    try {
        Database db = Database::open_user_file(path);
        require_policy_project_tables(db);
        read_components(db, loaded);
        const bool typed = read_general(db, loaded);
        read_norm_factors(db, loaded, state.decimal_char(), load_norm_factors);
        std::vector<StoredCell> cells = read_stored_cells(db, loaded);
        // The type's handling asks and warns about the scenarios: only of a file read whole.
        if (typed) select_type(loaded);
        rebuilt = place_stored_cells(loaded, std::move(cells));
    } catch (const DatabaseError&) {
        dialogs.MsgBox(kNotPolicyProjectText.arg(path), msgbox::OKOnly + msgbox::Critical,
                       kCannotOpenFileTitle);
        return false;
    } catch (const DamagedFile&) {
        dialogs.MsgBox(kNotPolicyProjectText.arg(path), msgbox::OKOnly + msgbox::Critical,
                       kCannotOpenFileTitle);
        return false;
    }
    const Grid& ids = loaded.FixedModsDataID;
    loaded.single_data_row = ids.Rows() == 1 || ids.TextMatrix(1, 0).isEmpty() ? 1 : 0;
    project = std::move(loaded);
    if (rebuilt)
        dialogs.MsgBox(data_grid_rebuilt_text(*rebuilt), msgbox::OKOnly + msgbox::Information,
                       kDataGridRebuiltTitle);
    warn_of_values_out_of_range(project, state.decimal_char(), dialogs);
    return true;
}

}  // namespace kestran
