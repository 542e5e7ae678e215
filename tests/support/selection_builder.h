#pragma once

#include <vector>

#include "program_state.h"
#include "wizard_selection.h"

namespace kestran::test {

// Ticks a sub-component in the component tree, under its parent's node (added when missing).
void tick_sub_component(InMemorySelection& wizard, long long parent_id, long long component_id);

// Adds a modifier with its classes to the modifier tree, ticking the given ones.
void add_modifier(InMemorySelection& wizard, long long modifier_id,
                  const std::vector<long long>& classes, const std::vector<long long>& ticked);

// Enters a quantity on the quantities grid and in the farm's data values, as leaving the
// quantities step does.
void set_quantity(InMemorySelection& wizard, ProgramState& state, int data_id, double value);

}  // namespace kestran::test
