#pragma once

#include "database.h"
#include "program_state.h"
#include "wizard_models.h"

namespace kestran {

// The three selection trees, each built from the core database and the ticks of the tree
// before it. Levels are listed alphabetically by name, without regard to case; keys follow the
// order nodes are added. Each tree takes the core's lookup tables once and names every node
// from them, so one tree shows one state of the core.

// The enterprises that have components.
void TreeEnts(const ProgramState& state, TreeModel& TreeView1);

// The components of the ticked enterprises, each with its sub-components; then re-ticks the
// codes remembered in List3. Returns 1 (enterprise_unavailable) when a ticked enterprise has no
// component, else 0.
int TreeComps1(const ProgramState& state, WizardModels& models);
void TreeComps2(const CoreLookupTables& tables, Database& core, TreeModel& TreeView2);

// The modifiers of the ticked sub-components, all ticked and expanded, each with its classes;
// then re-ticks the codes remembered in List2 and selects the first node. A modifier without
// classes could never be given one and would hold the user on its step, so it is left out.
void TreeMods(const ProgramState& state, WizardModels& models);
void TreeModsClasses(const ProgramState& state, const CoreLookupTables& tables, Database& core,
                     TreeModel& TreeView3);

}  // namespace kestran
