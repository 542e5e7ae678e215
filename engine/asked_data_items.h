#pragma once

#include <QString>
#include <vector>

#include "program_state.h"
#include "tree_model.h"

namespace kestran {

// The data items a farm asks a quantity for, in the quantities grid's order, each once: those
// of the calculations of each ticked sub-component of `components` (the component tree) that a
// class of `classes` (the modifier tree) does not rule out (a calculation's item whose class
// has a node there is asked for only when that node is ticked), then those linked to each ticked
// component or sub-component that one of the ticked enterprises (`enterprise_ids`) has and, for
// an item of a crop, a ticked sub-component of that crop grows.
// What the window and the headless tool say, before their names one a line, of the data items
// the farm's calculations take (`calculation_data_items`) that its file gives no quantity for:
// the wizard saves one for each, so such a file was written otherwise, and the run takes them
// as 0, totalling otherwise than the farm it stands for.
inline const QString kNoQuantityGivenText =
    QStringLiteral("The file gives no quantity for these data items, which are taken as 0:");

// The first part of those: the data items of the ticked sub-components' calculations.
std::vector<long long> calculation_data_items(const ProgramState& state,
                                              const TreeModel& components,
                                              const TreeModel& classes);

std::vector<long long> asked_data_items(const ProgramState& state, const TreeModel& components,
                                        const TreeModel& classes,
                                        const std::vector<long long>& enterprise_ids);

}  // namespace kestran
