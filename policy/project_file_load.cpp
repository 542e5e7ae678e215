#include "project_file_load.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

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

void read_general(Database& db, PolicyProject& project, const ProjectTypeSelection& select_type) {
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("General")));
    if (rs.Eof()) return;
    const QString type = rs.text(QStringLiteral("Project Type"));
    const QString notes = rs.text(QStringLiteral("Notes"));
    if (type == u"1" || type == u"2" || type == u"3") {
        project.project_type = type;
        select_type(project);
    }
    project.Text1 = notes;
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

// Saving stores every cell of a grid, so a grid's extent never needs more cells than the file
// holds records for it: a crafted index must not make the program allocate without bound.
void grow_to_stored_extent(Grid& grid, const std::vector<StoredCell>& cells) {
    long long records = 0;
    int rows = 0;
    int cols = 0;
    for (const StoredCell& c : cells) {
        if (c.grid != &grid) continue;
        ++records;
        rows = std::max(rows, c.row + 1);
        cols = std::max(cols, c.col + 1);
    }
    if (records == 0) return;
    if (static_cast<long long>(rows) * cols > records) throw DamagedFile{};
    if (rows > grid.Rows()) grid.setRows(rows);
    if (cols > grid.Cols()) grid.setCols(cols);
}

void read_stored_grids(Database& db, PolicyProject& project) {
    std::vector<StoredCell> cells;
    TableRows rows(db, QStringLiteral("Policy Grids"),
                   {QStringLiteral("GID"), QStringLiteral("GRow"), QStringLiteral("GCol"),
                    QStringLiteral("GData")});
    while (rows.next()) {
        Grid* grid = stored_grid(project, rows.whole(0));
        if (!grid) continue;
        cells.push_back({grid, stored_index(rows.text(1), kMaxStoredGridRow),
                         stored_index(rows.text(2), kMaxStoredGridCol), rows.text(3)});
    }
    for (Grid* grid : {&project.FixedModsData, &project.FixedModsDataID, &project.DataSelectGrid,
                       &project.ModGridDiff})
        grow_to_stored_extent(*grid, cells);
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
}

}  // namespace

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
    try {
        Database db = Database::open_user_file(path);
        require_policy_project_tables(db);
        read_components(db, loaded);
        read_general(db, loaded, select_type);
        read_norm_factors(db, loaded, state.decimal_char(), load_norm_factors);
        read_stored_grids(db, loaded);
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
    return true;
}

}  // namespace kestran
