#pragma once

#include <QStringList>

#include "lookup_tables.h"

namespace kestran {

class RunCoreData;
struct PolicyProject;

// What of the project's data grid and type its scenarios, as last read, leave unused or read
// otherwise, one sentence each, after the name of the scenario it concerns; the calculation
// names them with the items it leaves out, as its figures stand without them.

// The components the project lists that its baseline does not tick, whose share the figures
// therefore lack: each named, whatever the data grid holds for it, with the future when it
// lacks the component as well. A component only the future lacks (the future farm gave up an
// activity) is calculated in the baseline alone, as the project means, and is not named. Where
// values are typed in a data column whose data item a listed component its scenario does not
// tick reads, and no component the scenario ticks reads (a scenario edited to drop a component
// keeps the columns built for it), the note names those values as unused, in either scenario.
// Values the calculation wrote into empty cells are no one's typing; a component the core
// lacks, and a scenario's ticked code the run does not use, are named already with what the
// totals leave out.
QStringList listed_components_left_out(const PolicyProject& project, RunCoreData& core,
                                       const CoreLookupTables& tables);

// A project of changes in numbers only calculates its future as its baseline with other numbers:
// a class the future chooses for a component of the project where the baseline chooses another
// (a future saved before the project's type was changed to numbers, or edited by hand) gives the
// future the figures of another practice as well.
QStringList numbers_future_other_classes(const PolicyProject& project,
                                         const CoreLookupTables& tables);

}  // namespace kestran
