#pragma once

namespace kestran {

struct AssessmentRun;

// Counts the trial combinations that the step-5 choices imply (the components ticked in
// ListView1, the modifiers left selected in List5) and, from the seconds per mitigation option
// of the last timed run, tells how long the search should take: the captions of Label10 (step
// 5) and Label5 (the progress page, one sentence per line). Leaves the counted components in
// List9.
void estimate_mitigation_calcs(AssessmentRun& run);

}  // namespace kestran
