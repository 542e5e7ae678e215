#pragma once

#include <functional>

#include "policy_project.h"

namespace kestran {

class DialogService;
struct ProgramState;

// A modifier class's annual-cost score (0 when it has none).
using ClassAnnualCost = std::function<double(long long class_id)>;

// `PolicyCentral.compare_baseline_future`: each baseline component's saved total emissions of
// both scenarios into columns 2 and 3 of `CompGridID` (emptied first, so a component without a
// saved result shows none), every baseline class the future dropped into `ModGridDiff` with the
// future's first class of the same modifier and its economics code, and the modifiers so
// replaced into `List6`. A scenario file that cannot be read is named in one message and nothing
// changes; the result then is false.
bool compare_baseline_future(PolicyProject& project, const ProgramState& state,
                             DialogService& dialogs, const ClassAnnualCost& annual_cost);

// The economics code of a future class: its capital score, "#", the change of annual score
// from the baseline class (signed, "+0" when equal), "#", its economic notes joined by "^".
QString economics_code(const QString& capital, double annual_change, const QString& notes);

}  // namespace kestran
