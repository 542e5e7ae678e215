#pragma once

#include <QString>
#include <QTemporaryDir>

#include "program_state.h"
#include "wizard_selection.h"

namespace kestran::test {

// Program state for a run on the shipped core database, with a fresh workspace in `dir`: the
// default warming potentials, "." as the decimal mark, no saved or current totals.
ProgramState shipped_run_state(const QTemporaryDir& dir);

// The reference dairy farm: 100 cows, enteric, housed slurry and pasture, every lever at its
// usual practice unless another feed additive class is given, 50 cow-years housed; the costs
// of the classes in use noted as the wizard's step 3 notes them.
void select_reference_dairy(InMemorySelection& wizard, ProgramState& state,
                            long long feed_additive = 1);

}  // namespace kestran::test
