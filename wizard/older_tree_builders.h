#pragma once

#include "program_state.h"
#include "tree_model.h"

namespace kestran {

class RunProgress;

// The combined four-level tree TreeView4 of the current selection: the ticked first-level
// components, their sub-components that TreeView2 does not show unticked, under each
// sub-component the modifiers its factor rows use, and under each modifier the classes that
// TreeView3 does not show unticked. Node keys count across the whole tree; nothing is ticked,
// expanded or selected. The window never starts the chain; it stays for what reads TreeView4.
// Each step calls the next; only the first clears the tree, and takes the core's lookup tables
// that every step names its nodes from. `progress` (may be null) shows the loading bar and lets
// waiting events run.
struct OlderTreeInput {
    const ProgramState& state;
    const TreeModel& TreeView2;
    const TreeModel& TreeView3;
    TreeModel& TreeView4;
    RunProgress* progress = nullptr;
};

void xTreeComps1(const OlderTreeInput& in);
void xTreeComps2(const OlderTreeInput& in, const CoreLookupTables& tables);
void xTreeMods(const OlderTreeInput& in, const CoreLookupTables& tables);
void xTreeModsClasses(const OlderTreeInput& in, const CoreLookupTables& tables);

}  // namespace kestran
