#include "quantities_grid.h"

#include "database.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "saved_farm_form.h"
#include "selection_tree_nodes.h"
#include "xsave_tables.h"

namespace kestran {

namespace {

constexpr int kDataCol = 1;
constexpr int kIdCol = 3;

// Data IDs compare as single-precision numbers, as the grid's readers take them.
float grid_id(const Grid& grid, int row) { return static_cast<float>(grid.Number(row, kIdCol)); }

void add_data_item(const ProgramState& state, Grid& grid, long long data_id) {
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid_id(grid, r) == static_cast<float>(data_id)) return;
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 0, get_data_item_text(state, data_id, 1));
    grid.setTextMatrix(row, 2, get_data_item_units(state, data_id, 1));
    grid.setTextMatrix(row, kIdCol, QString::number(data_id));
}

Recordset rows_of_component(Database& core, const QString& table, long long component_id) {
    return core.OpenRecordset(
        Select(table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
}

// Whether a calculation's data item is asked for: a class node of its Mod Class decides; an
// item without such a node is always asked for.
bool class_allows(const TreeModel& classes, long long mod_class) {
    for (int i = 1; i <= classes.Count(); ++i)
        if (item_kind(classes, i) == kClassKind && item_id(classes, i) == mod_class)
            return classes.node(i).Checked;
    return true;
}

bool linked_item_applies(const ProgramState& state, const WizardModels& models, long long data_id) {
    const TreeModel& enterprises = models.TreeView1;
    bool enterprise_found = false;
    for (int i = 1; i <= enterprises.Count() && !enterprise_found; ++i)
        enterprise_found = enterprises.node(i).Checked &&
                           ent_has_data_item(state, item_id(enterprises, i), data_id) == 1;
    if (!enterprise_found) return false;
    const long long crop = get_data_item_crop_id(state, data_id);
    if (crop == 0) return true;
    const TreeModel& components = models.TreeView2;
    for (int i = 1; i <= components.Count(); ++i)
        if (components.node(i).Checked && item_kind(components, i) != kComponentKind &&
            get_component_crop_id(state, item_id(components, i)) == crop)
            return true;
    return false;
}

void fill_saved_quantities(const ProgramState& state, Database& core, Grid& grid) {
    Database file = Database::open_user_file(state.current_assessment_path);
    const QString suffix = xsave_suffix(state.xsave_scenario);
    const SavedFarmForm form = read_saved_farm_form(file, core, suffix);
    for (int r = 1; r < grid.Rows(); ++r) {
        for (const SavedQuantity& q : form.quantities) {
            if (static_cast<float>(q.data_id) == grid_id(grid, r)) {
                grid.setNumber(r, kDataCol, q.value, state.decimal_char());
                break;
            }
        }
    }
}

void fill_from_copy(Grid& grid, Grid& copy) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 1; c < copy.Rows(); ++c) {
            if (copy.Cols() <= kIdCol) break;
            if (copy.TextMatrix(c, kIdCol).isEmpty()) copy.setTextMatrix(c, kIdCol, "0");
            if (grid_id(copy, c) != grid_id(grid, r)) continue;
            if (grid.TextMatrix(r, kDataCol).isEmpty())
                grid.setTextMatrix(r, kDataCol, copy.TextMatrix(c, kDataCol));
            break;
        }
    }
}

}  // namespace

void quant_grid(const ProgramState& state, WizardModels& models, Grid& MSFlexGrid4,
                bool load_saved_quantities) {
    Database core = Database::open_for_reading(state.core_db_path);
    Grid& grid = models.MSFlexGrid2;
    grid.setRows(1);
    grid.setCols(4);
    grid.Clear();
    const QStringList headers{"Information required", "Data", "Units", "Data Item ID"};
    for (int c = 0; c < headers.size(); ++c) grid.setTextMatrix(0, c, headers[c]);

    const TreeModel& components = models.TreeView2;
    for (int i = 1; i <= components.Count(); ++i) {
        if (!components.node(i).Checked || item_kind(components, i) != kSubComponentKind) continue;
        for (Recordset rs =
                 rows_of_component(core, QStringLiteral("Data-Comp-Calcs"), item_id(components, i));
             !rs.Eof(); rs.MoveNext()) {
            const long long data_id = rs.whole(QStringLiteral("Data ID"));
            if (class_allows(models.TreeView3, get_data_item_mod_class(state, data_id)))
                add_data_item(state, grid, data_id);
        }
    }
    for (int i = 1; i <= components.Count(); ++i) {
        if (!components.node(i).Checked) continue;
        for (Recordset rs =
                 rows_of_component(core, QStringLiteral("Data-Comp Links"), item_id(components, i));
             !rs.Eof(); rs.MoveNext()) {
            const long long data_id = rs.whole(QStringLiteral("Data ID"));
            if (linked_item_applies(state, models, data_id)) add_data_item(state, grid, data_id);
        }
    }
    if (load_saved_quantities) fill_saved_quantities(state, core, grid);
    fill_from_copy(grid, MSFlexGrid4);
}

void G_copy(const Grid& source, Grid& target) {
    target.setRows(source.Rows());
    target.setCols(source.Cols());
    for (int r = 0; r < source.Rows(); ++r)
        for (int c = 0; c < source.Cols(); ++c) target.setTextMatrix(r, c, source.TextMatrix(r, c));
}

}  // namespace kestran
