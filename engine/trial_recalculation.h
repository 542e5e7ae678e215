#pragma once

namespace kestran {

struct AssessmentRun;
struct TrialKeys;

// Evaluates every calculation of the component under the trial's keys and appends one
// MitiCalcsGrid row per result, all under the next Mitigation ID; a trial that gives no row
// hands its ID back, so the options of a run are numbered without gaps.
void miti_calc5_new(AssessmentRun& run, long long component_id, const TrialKeys& keys);

}  // namespace kestran
