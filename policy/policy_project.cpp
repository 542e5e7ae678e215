/*
 * Sets up the policy project's grids and answers small questions about them: the constructor
 * resets the header rows of the data-selection and normalisation-factor grids, and the helpers
 * write and test the tick and decide which data-grid columns take entries.
 */
#include "policy_project.h"

namespace kestran {

PolicyProject::PolicyProject() {
    set_data_select_header(DataSelectGrid);
    set_norm_factor_header(MSFlexGrid3);
}

// A control absent from `enabled` counts as disabled, and `find` leaves the map unchanged, where
// `operator[]` would insert it.
bool PolicyProject::is_enabled(const QString& control) const {
    const auto found = enabled.find(control);
    return found != enabled.end() && found->second;
}

void set_data_select_header(Grid& grid) {
    grid.setTextMatrix(0, 0, QStringLiteral("Data item"));
    grid.setTextMatrix(0, 1, QStringLiteral("Select"));
    grid.setTextMatrix(0, 2, QString());
    grid.setTextMatrix(0, 3, QStringLiteral("Economic info"));
}

void set_norm_factor_header(Grid& grid) {
    grid.setTextMatrix(0, 0, QStringLiteral("Select"));
    grid.setTextMatrix(0, 1, QStringLiteral("Title"));
    grid.setTextMatrix(0, 2, QStringLiteral("Value (tCO2e)"));
}

// Leaves the grid's current row and column on the ticked cell.
void set_tick(Grid& grid, int row, int col) {
    grid.setRow(row);
    grid.setCol(col);
    grid.setCellFontName(kTickFontName);
    grid.setCellFontSize(kTickFontSize);
    grid.setText(kTick);
}

// The whole cell text must equal the tick, so a tick with other text beside it is not ticked.
bool is_ticked(const Grid& grid, int row, int col) { return grid.TextMatrix(row, col) == kTick; }

// With `Cols()` 2, a `col` of 2 or -1 is refused before `TextMatrix` is read.
bool data_cell_editable(const Grid& fixed_mods_data_id, int col) {
    return col >= 0 && col < fixed_mods_data_id.Cols() &&
           !fixed_mods_data_id.TextMatrix(0, col).isEmpty();
}

}  // namespace kestran
