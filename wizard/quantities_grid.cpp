/*
 * Builds the quantities grid MSFlexGrid2. `quant_grid` resets it to a header row of four columns
 * and adds one row per asked data item, with `add_data_item` skipping IDs already present. With
 * `load_saved_quantities` it then fills the "Data" cells from the open file, and finally fills the
 * cells still empty from MSFlexGrid4. Data IDs in column 3 are matched as floats throughout, so
 * two IDs that round to the same float count as one item.
 */
#include "quantities_grid.h"

#include <algorithm>

#include "asked_data_items.h"
#include "database.h"
#include "one_field_lookups.h"
#include "saved_farm_form.h"
#include "selection_node_codes.h"
#include "sqlite_file_check.h"
#include "xsave_tables.h"

namespace kestran {

namespace {

// Column 0 holds the name and column 2 the units.
constexpr int kDataCol = 1;
constexpr int kIdCol = 3;

// Data IDs compare as single-precision numbers, as the grid's readers take them.
float grid_id(const Grid& grid, int row) { return static_cast<float>(grid.Number(row, kIdCol)); }

void add_data_item(const ProgramState& state, Grid& grid, long long data_id) {
    // Row 0 is the header. The scan keeps the first row for an ID, so rows follow the order
    // `asked_data_items` gives.
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid_id(grid, r) == static_cast<float>(data_id)) return;
    // Before the grid grows, the row count is the new row's index: a header and two rows give 3.
    const int row = grid.Rows();
    grid.setRows(row + 1);
    grid.setTextMatrix(row, 0, get_data_item_text(state, data_id, 1));
    grid.setTextMatrix(row, 2, get_data_item_units(state, data_id, 1));
    grid.setTextMatrix(row, kIdCol, QString::number(data_id));
}

// The names of the rows of `calculation_items` the file gives no quantity for.
QStringList fill_saved_quantities(const ProgramState& state, Grid& grid,
                                  const std::vector<long long>& calculation_items) {
    Database core = Database::open_for_reading(state.core_db_path);
    Database file = Database::open_user_file(state.current_assessment_path);
    const QString suffix = xsave_suffix(state.xsave_scenario);
    // Read when the quantities step is first built, which may be long after the file was loaded:
    // another program may have replaced or damaged it since.
    SavedFarmForm form;
    // The saved form is read inside the integrity check of the assessment file, not when the file
    // was loaded.
    read_and_check_integrity(file, state.current_assessment_path, [&] {
        form = read_saved_farm_form(file, core, suffix, wizard_quantity_reading(state));
    });
    QStringList not_given;
    for (int r = 1; r < grid.Rows(); ++r) {
        const auto saved = std::find_if(
            form.quantities.begin(), form.quantities.end(), [&](const SavedQuantity& q) {
                // For each grid row, the first saved quantity with a matching ID gives the value.
                return static_cast<float>(q.data_id) == grid_id(grid, r);
            });
        if (saved != form.quantities.end())
            grid.setNumber(r, kDataCol, saved->value, state.decimal_char());
        else if (std::any_of(calculation_items.begin(), calculation_items.end(),
                             [&](long long id) { return static_cast<float>(id) == grid_id(grid, r); }))
            not_given << grid.TextMatrix(r, 0);
    }
    return not_given;
}

void fill_from_copy(Grid& grid, Grid& copy) {
    for (int r = 1; r < grid.Rows(); ++r) {
        for (int c = 1; c < copy.Rows(); ++c) {
            // A copy with four columns or fewer has no usable ID column, so nothing is taken from
            // it.
            if (copy.Cols() <= kIdCol) break;
            // Empty IDs in the copy are written as "0", which makes them match only a grid row
            // whose ID is 0. This is why `copy` is not const.
            if (copy.TextMatrix(c, kIdCol).isEmpty()) copy.setTextMatrix(c, kIdCol, "0");
            if (grid_id(copy, c) != grid_id(grid, r)) continue;
            // Only empty cells are filled, so saved or typed values are never overwritten by the
            // copy.
            if (grid.TextMatrix(r, kDataCol).isEmpty())
                grid.setTextMatrix(r, kDataCol, copy.TextMatrix(c, kDataCol));
            // The search stops at the first matching copy row, whether or not it filled anything.
            break;
        }
    }
}

}  // namespace

QStringList quant_grid(const ProgramState& state, WizardModels& models, Grid& MSFlexGrid4,
                       bool load_saved_quantities) {
    Grid& grid = models.MSFlexGrid2;
    grid.setRows(1);
    grid.setCols(4);
    // The grid drops back to the header row alone before any row is added.
    grid.Clear();
    const QStringList headers{"Information required", "Data", "Units", "Data Item ID"};
    for (int c = 0; c < headers.size(); ++c) grid.setTextMatrix(0, c, headers[c]);

    std::vector<long long> enterprises;
    // Tree nodes are numbered from 1.
    for (int i = 1; i <= models.TreeView1.Count(); ++i)
        if (models.TreeView1.node(i).Checked) enterprises.push_back(item_id(models.TreeView1, i));
    for (long long data_id :
         asked_data_items(state, models.TreeView2, models.TreeView3, enterprises))
        add_data_item(state, grid, data_id);
    QStringList not_given;
    // The file's quantities go in before the copy's, so the file wins wherever both give a value.
    if (load_saved_quantities)
        not_given = fill_saved_quantities(
            state, grid, calculation_data_items(state, models.TreeView2, models.TreeView3));
    fill_from_copy(grid, MSFlexGrid4);
    return not_given;
}

QuantityReading wizard_quantity_reading(const ProgramState& state) {
    // Any `wizard_mode` other than 1 reads the quantities as a run does.
    return state.wizard_mode == 1 ? QuantityReading::ForEditing : QuantityReading::ForRun;
}

void G_copy(const Grid& source, Grid& target) {
    target.setRows(source.Rows());
    target.setCols(source.Cols());
    // Both loops start at 0, so the header row and the name column are copied as well.
    for (int r = 0; r < source.Rows(); ++r)
        for (int c = 0; c < source.Cols(); ++c) target.setTextMatrix(r, c, source.TextMatrix(r, c));
}

}  // namespace kestran
