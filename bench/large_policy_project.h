#pragma once

#include "policy_project.h"

namespace kestran {

constexpr int kLargeProjectRows = 35000;
constexpr int kLargeProjectModifierColumns = 3;

// The largest project the variation limits allow: 35,000 variation rows of 3 modifier columns
// (35 classes each) and `data_columns` data columns holding figures, with no normalisation
// factor and no ticked data item.
PolicyProject large_policy_project(int data_columns);

// The normalisation factor grid with its header row only.
void no_settings_factors(Grid& factors);

}  // namespace kestran
