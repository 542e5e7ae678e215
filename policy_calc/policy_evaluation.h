#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "co2e.h"
#include "equation/cls_equation.h"
#include "factor_lookup.h"
#include "missing_factor_rows.h"
#include "policy_calc_rows.h"

namespace kestran {

class RunCoreData;
struct CoreLookupTables;

// Quantities of one variation row and pass, by data item ID 0..600.
using PolicyDataValues = std::array<double, 601>;

// What evaluating a component's calculations for one variation row works with: read-only core
// data (loaded before), the run's own evaluator, and where the calculations that cannot be
// evaluated are named.
struct PolicyEvaluator {
    RunCoreData& core;
    const CoreLookupTables& tables;
    Gwp gwp;
    QString decimal_separator;
    clsEquation equation;
    // "component, calculation N: reason" for every calculation left out because it cannot be
    // evaluated as written or takes a factor that cannot be read, and for every one whose
    // arithmetic failed and gave 0, each once, in the farm run's words.
    QStringList problems;
    // Every calculation left out for want of its Emissions row, or counted as 0 for want of its
    // Sequestration or Other impacts row, with the circumstances.
    MissingFactorRows missing_rows;
};

// The per-calculation state of one evaluation: the three modifier keys of the component and
// row, and what the factor lookups noted (`current_value_id`, `current_factor_modifiers`,
// `current_quality`, `references_text`, `DQList`).
struct PolicyEvaluation {
    TrialKeys keys;
    NotedFactors noted;
};

// The modifier keys of a component's merged classes: each class in the key of every table
// that flags it for the component, in ascending order; a key without classes is empty.
TrialKeys policy_mod_keys(const CoreLookupTables& tables, long long component_id,
                          std::vector<long long> merged_classes);

// The component's classes with each replaced by the row's fixed class of the same modifier.
std::vector<long long> merged_classes(const CoreLookupTables& tables,
                                      const std::vector<long long>& component_classes,
                                      const std::vector<long long>& fixed_classes);

// `PolicyCentral.policy_calc`: every calculation of the component that is not suspended,
// evaluated under `keys` with `data_values`, one row each into `rows`. A factor without data
// (-99999) drops its calculation silently; one whose Emissions row is missing drops it and
// notes it, with the circumstance, in `evaluator.missing_rows`, where a Sequestration or Other
// impacts row that is missing, and so gives 0, is noted too; a factor field that is empty or
// reads as no number, and an equation that cannot be evaluated as written (empty, an unclosed or
// unreadable data reference, a name or form the evaluator refuses), drop it and name it in
// `evaluator.problems`; an arithmetic failure gives 0 and is named there too.
void policy_calc(PolicyEvaluator& evaluator, long long component_id, const TrialKeys& keys,
                 const PolicyDataValues& data_values, int fixed_mod_row, PolicyCalcRows& rows);

}  // namespace kestran
