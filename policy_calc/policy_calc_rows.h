#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "grid.h"

namespace kestran {

// The twelve columns of `PolicyCalcsGrid`.
enum PolicyCalcCol {
    CompId,
    CalcId,
    ParentText,
    ParentId,
    ImpactCat,
    EnergySource,
    Modifiers,
    ValueId,
    Value,
    DataQuality,
    References,
    FixedModRowId,
    Count
};

// One evaluated calculation of `PolicyCalcsGrid`. The value is the double its 15-digit text
// reads as, so that sums of these rows equal sums of the grid's texts.
struct PolicyCalcRow {
    double value = 0;
    double quality = 0;  // mean of the factors' qualities, 2 decimals
    long long calc_id = 0;
    QString modifiers;
    QString references;
    std::optional<int> impact_category;  // nothing when the calculation has none
    int component_id = 0;
    int value_id = 0;
    int fixed_mod_row = 0;
};

// `PolicyCalcsGrid` and its copies `PolicyCalcsGrid_Baseline` and `PolicyCalcsGrid_Future`:
// the rows of one pass, in evaluation order.
using PolicyCalcRows = std::vector<PolicyCalcRow>;

// The rows as the grid shows them: the twelve headers in row 0, then one row per calculation,
// numbers in the user's format.
Grid policy_calcs_grid(const PolicyCalcRows& rows, QChar decimal_separator);

}  // namespace kestran
