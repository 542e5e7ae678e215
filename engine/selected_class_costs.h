#pragma once

#include "program_state.h"
#include "tree_model.h"

namespace kestran {

// Notes, for every modifier of the modifier tree in index order, the annual cost score of the
// class the farm uses now (its first ticked class, also under a multiple-choice modifier), so
// that each option's economics can be shown as the change from it. A modifier is set to 0
// before its classes are looked at. Stops at the first modifier without a ticked class and
// returns its node index; 0 when every modifier has one.
int record_selected_class_costs(ProgramState& state, const TreeModel& TreeView3);

// What the wizard says as it stops at a modifier none of whose classes is ticked: a farm is
// assessed with one class of each of its modifiers.
QString no_class_ticked_text(const QString& modifier_name);

}  // namespace kestran
