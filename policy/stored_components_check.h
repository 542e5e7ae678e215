#pragma once

#include <QString>

#include "database.h"
#include "policy_project.h"

namespace kestran {

// Whether every data column of a project's data grid holds a data item that one of its stored
// components reads, as saving leaves them: a component row deleted by hand would leave its
// columns read by no calculation, and the totals short of them without a word. Empty when they
// belong together, or when the core database cannot tell (it cannot be read, lacks one of the
// components, which the calculation names, or none of its calculations reads the item);
// otherwise why not, naming a component that reads it, in the words of the loader's refusals.
QString stored_components_fault(const PolicyProject& project, const QString& core_db_path);

// Whether every stored component is one the project's baseline farm (in `project_file`) ticks,
// as the program draws a project's components from its baseline: the calculation evaluates only
// the baseline's components that the project lists, so a component code retyped by hand would
// leave both out of the totals without a word. Empty when they are, when there is no baseline
// farm to judge by, or when the core database cannot tell (it cannot be read, or lacks the
// component, or the baseline ticks a code the run does not use: the calculation names those);
// otherwise why not, in the words of the loader's refusals.
QString components_not_in_baseline_fault(const PolicyProject& project, Database& project_file,
                                         const QString& core_db_path);

}  // namespace kestran
