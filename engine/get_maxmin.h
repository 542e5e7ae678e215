#pragma once

namespace kestran {

struct AssessmentRun;

enum class MaxMinMode { Minimum = 1, Maximum = 2 };
// Which figure of the mitigation options: MitiPotGrid column 4 "% of total emissions" or
// column 6 "Cost".
enum class MaxMinFigure { Potential = 1, Cost = 2 };

// The extreme figure of each child component of `parent_id` (its children in the core table
// `Component Structure`) among that child's rows of MitiPotGrid, summed over the children; 0
// for a parent without children. An extreme starts at 0: a child without options adds 0, the
// maximum is never below 0, and the minimum passes over zeros that come before its first other
// value. Needs `run.core`. Empty cells read are set to "0" in MitiPotGrid.
double get_maxmin(AssessmentRun& run, long long parent_id, MaxMinMode mode, MaxMinFigure figure);

}  // namespace kestran
