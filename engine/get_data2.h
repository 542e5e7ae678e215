#pragma once

#include <QString>

#include "factor_lookup.h"
#include "list_model.h"

namespace kestran {

struct AssessmentRun;

// The factor lookup of the older calculation: builds the modifier key itself from the classes
// ticked in the modifier tree that [Class-Comp-Tab] lists for the component and table
// (collected in `class_list`, ascending in the key), then answers as get_data3 does with that
// key, naming the empty text as the modifiers when it finds no row.
FactorLookup get_data2(AssessmentRun& run, const QString& table, long long component_id,
                       const QString& field, long long mod_class, long long impact_category,
                       ListModel& class_list);

}  // namespace kestran
