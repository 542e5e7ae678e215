#pragma once

#include <functional>

#include "policy_calc_rows.h"

namespace kestran {

class RunProgress;
struct PolicyEvaluator;

// The number of threads a run with `requested` workers uses: `requested` when above 0, else
// one per core the machine has.
int policy_worker_count(int requested);

// Evaluates one variation row with a worker's own evaluator, appending its rows.
using RowEvaluation =
    std::function<void(PolicyEvaluator& evaluator, int row, PolicyCalcRows& rows)>;

// Evaluates the variation rows 1..`row_count` over `workers` threads and returns their rows in
// row order, as one thread would give them, in room made for `most_rows` rows at once (growing a
// vector of that size step by step would hold two copies at its peak). Each worker has an
// evaluator of its own made like `evaluator` (the same read-only core data, its own equation and
// problem list); the problems found are added to `evaluator.problems` in row order, each once,
// and the missing factor rows to `evaluator.missing_rows`.
// The core data must hold everything a row reads before this is called: workers only look it up.
//
// The calling thread alone touches `progress`: it lets events run once for each row and calls
// `row_done` with each row once that row is evaluated, in row order. With one worker, or one
// row, the rows are evaluated on the calling thread. A failure of a row is raised here, on the
// calling thread, once every worker has stopped.
PolicyCalcRows evaluate_rows_on_workers(PolicyEvaluator& evaluator, int row_count, int workers,
                                        std::size_t most_rows, const RowEvaluation& evaluate_row,
                                        RunProgress& progress,
                                        const std::function<void(int row)>& row_done);

}  // namespace kestran
