#pragma once

namespace kestran {

struct AssessmentRun;

// Rebuilds MitPotMain, the mitigation options table of the reports and of the assessment file:
// one row per modification of ModPotGrid with its ranges, data quality and economics from
// ModMitiGridDisplay, the annual cost change against the class the farm uses now, the cost
// rank and the combined rank; sorted by the share of total emissions, ascending.
void build_mitigation_potential_summary(AssessmentRun& run);

}  // namespace kestran
