#pragma once

#include <QStringList>

#include "grid.h"
#include "program_state.h"
#include "saved_quantities.h"
#include "wizard_models.h"

namespace kestran {

// Rebuilds the quantities grid MSFlexGrid2 from the ticked nodes of the three trees: first the
// data items the ticked sub-components' calculations use (unless tied to a class left unticked),
// then those linked to ticked components that belong to a ticked enterprise and, when they have
// a crop, to a ticked sub-component of that crop; one row per data item. With
// `load_saved_quantities` the quantities of the open assessment file fill their rows; then every
// "Data" cell still empty takes its data item's value from the copy MSFlexGrid4 made at the
// last "< Back". The caller asks for the file's quantities on the first build after a load only,
// so that values typed since then are never overwritten by the file's. Returns the names of the
// rows of the calculations' data items the file gives no quantity for (none without
// `load_saved_quantities`), in grid order.
QStringList quant_grid(const ProgramState& state, WizardModels& models, Grid& MSFlexGrid4,
                       bool load_saved_quantities);

// How the wizard takes the open file's quantities: opened to edit the farm (`wizard_mode` 1) for
// the user to correct on the quantities step, opened to run it as a run does.
QuantityReading wizard_quantity_reading(const ProgramState& state);

// The target takes the source's size and every cell, headers included.
void G_copy(const Grid& source, Grid& target);

}  // namespace kestran
