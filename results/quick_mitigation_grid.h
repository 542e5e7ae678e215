#pragma once

namespace kestran {

struct AssessmentRun;

// Rebuilds QuickMitGrid and the step-5 component list ListView1 from the core data alone: per
// ticked sub-component of TreeView2 with a chosen class (one line per chosen class of a
// multi-choice modifier that has an emission row), its current CO2e under the chosen classes, the
// lowest CO2e its emission rows hold for the same fixed classes, the difference and its share of
// the summed current CO2e. A calculation the runs refuse is named after the build and takes no
// part in any figure; a line whose every calculation they refuse shows no figures. Every line
// starts ticked, except, with `auto_remove_zero_comp`, those whose share rounds to 0; the figures
// are padded so that their decimal separators line up. Opens the core data for the call when no run
// holds it open.
void build_quick_mitigation_grid(AssessmentRun& run);

}  // namespace kestran
