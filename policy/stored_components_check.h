#pragma once

#include <QString>

#include "policy_project.h"

namespace kestran {

// Whether every data column of a project's data grid holds a data item that one of its stored
// components reads, as saving leaves them: a component row deleted by hand would leave its
// columns read by no calculation, and the totals short of them without a word. Empty when they
// belong together, or when the core database cannot tell (it cannot be read, lacks one of the
// components, which the calculation names, or none of its calculations reads the item);
// otherwise why not, naming a component that reads it, in the words of the loader's refusals.
QString stored_components_fault(const PolicyProject& project, const QString& core_db_path);

}  // namespace kestran
