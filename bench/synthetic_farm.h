#pragma once

#include <QString>
#include <QTemporaryDir>

#include "program_state.h"
#include "run_context.h"
#include "wizard_selection.h"

namespace kestran {

// A farm made up for measuring and guarding the mitigation search: a core database in a
// temporary folder and the wizard's selection of it.
struct SyntheticFarm {
    QTemporaryDir dir;
    QString core_path;
    InMemorySelection selection;
};

// Fills `farm` with `components` sub-components of one parent, each managed by `modifiers`
// variable modifiers of `classes` classes, with a factor row for every combination, so the
// search makes components x classes^modifiers options.
void build_synthetic_farm(SyntheticFarm& farm, int components, int modifiers, int classes);

// Makes `farm` one the headless run tool can read: its core gets the enterprise its components
// belong to and the data item each sub-component's calculations take, and an assessment file at `path` ticks that enterprise, the parent, every
// sub-component and each modifier's first class, with 100 head. Throws DatabaseError.
void save_synthetic_farm_file(const SyntheticFarm& farm, const QString& path);

// Runs the whole assessment with the mitigation search on `farm` into a new workspace in the
// farm's folder, leaving the results in `state` and `ctx`. Messages go to standard error.
void run_synthetic_farm(SyntheticFarm& farm, ProgramState& state, RunContext& ctx);

}  // namespace kestran
