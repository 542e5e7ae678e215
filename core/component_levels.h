#pragma once

#include <QSet>

#include "database.h"

namespace kestran {

// A component's level as the core database's structure places it, which is where the wizard's
// component tree shows it: first level under each enterprise that [Enterprise Stucture] lists it
// under, second level under each component that [Component Structure] lists it under. The
// `Type` of [Components] is the administrators' label that their editors list components by; a
// farm is ticked on the trees, so every reader of a ticked code, the headless run tool and the
// components editor's check of a level change judge a level from these tables alone.
struct ComponentLevels {
    QSet<long long> first_level;          // listed under an enterprise
    QSet<long long> second_level;         // listed under a component
    QSet<long long> with_sub_components;  // a component others are listed under
};
ComponentLevels component_levels(Database& core);

}  // namespace kestran
