// Speed and memory of a whole assessment run with the mitigation search, on a synthetic farm
// this program generates: `components` sub-components, each managed by `modifiers` variable
// modifiers of `classes` classes, with a factor row for every combination, so the search makes
// components x classes^modifiers options. Reports options per second of the whole run (search,
// analyses, grids, workspace writes) and the peak memory of the process.

#include <benchmark/benchmark.h>

#include "peak_memory.h"
#include "synthetic_farm.h"

namespace kestran {
namespace {

void BM_AssessmentRunWithMitigation(benchmark::State& bench) {
    SyntheticFarm farm;
    build_synthetic_farm(farm, static_cast<int>(bench.range(0)), static_cast<int>(bench.range(1)),
                         static_cast<int>(bench.range(2)));
    double options = 0;
    for (auto _ : bench) {
        ProgramState state;
        RunContext ctx;
        run_synthetic_farm(farm, state, ctx);
        options = state.calc_count;
    }
    bench.counters["options"] = options;
    bench.counters["options_per_second"] =
        benchmark::Counter(options, benchmark::Counter::kIsIterationInvariantRate);
    bench.counters["peak_MB"] = peak_mb();
}

// 10 x 6^4 = 12,960 options; 10 x 10^4 = 100,000 options.
BENCHMARK(BM_AssessmentRunWithMitigation)
    ->Args({10, 4, 6})
    ->Args({10, 4, 10})
    ->Args({10, 4, 4})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace kestran
