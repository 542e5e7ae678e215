#pragma once

#include <QStringList>

#include "lookup_tables.h"

namespace kestran {

class RunCoreData;
struct PolicyProject;

// What of the project's data grid and type its scenarios, as last read, leave unused or read
// otherwise, one sentence each, after the name of the scenario it concerns; the calculation
// names them with the items it leaves out, as its figures stand without them.

// Typed values of a data column whose data item no component of the column's scenario reads
// (the components of the project that the scenario ticks, `pass_components`): a scenario edited
// to drop a component keeps the columns built for it, and values typed there are read by no
// calculation. Values the calculation wrote into empty cells are no one's typing; an item no
// calculation of the core reads tells nothing of the components, and a scenario that ticks codes
// the run does not use has them named already, with what the totals leave out.
QStringList typed_values_no_scenario_reads(const PolicyProject& project, RunCoreData& core,
                                           const CoreLookupTables& tables);

// A project of changes in numbers only calculates its future as its baseline with other numbers:
// a class the future chooses for a component of the project where the baseline chooses another
// (a future saved before the project's type was changed to numbers, or edited by hand) gives the
// future the figures of another practice as well.
QStringList numbers_future_other_classes(const PolicyProject& project,
                                         const CoreLookupTables& tables);

}  // namespace kestran
