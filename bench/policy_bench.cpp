// Speed and memory of the policy calculation on the project of policy_bench_project.h (35,000
// circumstances, 60 evaluations a row). Reports rows per second of `calc_policy_impact` (both
// passes and the three result grids) on 1 and on 8 workers, the peak memory of the process, and
// the time to write the results page of the "Results" node (70,000 breakdown rows). Run one
// benchmark per process (--benchmark_filter) for a peak of its own.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include "calc_policy_impact.h"
#include "dialog_service.h"
#include "page_writer.h"
#include "peak_memory.h"
#include "policy_bench_project.h"
#include "policy_run.h"
#include "results_pages.h"
#include "run_progress.h"

namespace kestran {
namespace {

void BM_CalcPolicyImpact(benchmark::State& bench) {
    GeneratedPolicyProject generated;
    build_policy_bench_project(generated, static_cast<int>(bench.range(1)));
    const int rows = generated.project.FixedModsData.Rows() - 1;
    bench.counters["peak_MB_before_run"] = peak_mb();
    // One iteration, timing the calculation alone: not the copy of the project, nor letting the
    // rows go.
    PolicyProject project = generated.project;
    ScriptedDialogService dialogs;
    SilentProgress progress;
    PolicyRun run(project, generated.state, progress, dialogs);
    run.worker_count = static_cast<int>(bench.range(0));
    for (auto _ : bench) {
        if (!calc_policy_impact(run)) bench.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(project.PolicyRep2Grid.Rows());
    }
    bench.counters["heap_MB_after_run"] = static_cast<double>(mallinfo2().uordblks) / 1e6;
    bench.counters["calc_rows"] = static_cast<double>(run.PolicyCalcsGrid_Baseline.size() +
                                                      run.PolicyCalcsGrid_Future.size());
    bench.counters["rows"] = rows;
    bench.counters["rows_per_second"] =
        benchmark::Counter(rows, benchmark::Counter::kIsIterationInvariantRate);
    bench.counters["peak_MB"] = peak_mb();
}

// Rows of the results page's breakdown tables: 2 x 35,000 by circumstances.
void BM_WriteResultsPage(benchmark::State& bench) {
    GeneratedPolicyProject generated;
    build_policy_bench_project(generated);
    ScriptedDialogService dialogs;
    SilentProgress progress;
    PolicyRun run(generated.project, generated.state, progress, dialogs);
    if (!calc_policy_impact(run)) bench.SkipWithError("the calculation failed");
    struct NoView : PolicyPageView {
        void show_page(Browser, const QString&) override {}
    } view;
    PageWriter writer;
    const PolicyPageContext pages{generated.dir.path(), writer, view};
    for (auto _ : bench)
        if (!write_results_page(generated.project, generated.state, QStringLiteral("R1"), pages))
            bench.SkipWithError("the page could not be written");
    bench.counters["breakdown_rows"] = generated.project.PolicyRep2Grid.Rows() - 1;
    bench.counters["peak_MB"] = peak_mb();
}

// The project cut to 2,000 rows is for profiling under callgrind (--separate-threads=yes).
BENCHMARK(BM_CalcPolicyImpact)
    ->ArgNames({"workers", "rows"})
    ->Args({1, 35000})
    ->Args({8, 35000})
    ->Args({1, 2000})
    ->Args({8, 2000})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_WriteResultsPage)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace kestran
