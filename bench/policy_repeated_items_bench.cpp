// Speed and memory of opening and calculating a policy project whose scenarios list their
// components again and again: the worked project of the policy calculation tests
// (tests/fixtures/policy_calc_fixture.sql, policy_calc_project.sql) with 2,000 and with 18,000
// repeated component items in each scenario, the second a file of about 430 KB. The timed work
// is what opening the project and calculating it do: the project's tables, both scenarios, and
// both passes with the result grids. Goal: under 5 s, and under 300 MB at the peak of the
// process. Run one benchmark per process (--benchmark_filter) for a peak of its own.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "build_paths.h"
#include "calc_policy_impact.h"
#include "database.h"
#include "dialog_service.h"
#include "lookup_tables.h"
#include "peak_memory.h"
#include "policy_project.h"
#include "policy_run.h"
#include "program_state.h"
#include "project_file_load.h"
#include "run_progress.h"
#include "scenario_reading.h"
#include "user_database_files.h"
#include "worked_policy_fixture.h"

namespace kestran {
namespace {

struct RepeatedItemsProject {
    QTemporaryDir dir;
    ProgramState state;

    explicit RepeatedItemsProject(int repeated_items) {
        bench_fixture::use_worked_policy_core(state, QDir(dir.path()));
        state.policy_project_path = dir.filePath(QStringLiteral("repeated.kpp"));
        Database project =
            bench_fixture::create_worked_policy_project(state.policy_project_path);
        Transaction transaction(project);
        for (const QString table :
             {QStringLiteral("XSave Items Baseline"), QStringLiteral("XSave Items Future")})
            for (int i = 0; i < repeated_items; ++i)
                project.execute(QStringLiteral("INSERT INTO [%1] VALUES (?)").arg(table),
                                {i % 2 ? QStringLiteral("S24") : QStringLiteral("S12")});
        transaction.commit();
    }
};

void BM_OpenAndCalculateRepeatedItems(benchmark::State& bench) {
    RepeatedItemsProject file(static_cast<int>(bench.range(0)));
    ScriptedDialogService dialogs;
    SilentProgress progress;
    for (auto _ : bench) {
        PolicyProject project;
        if (!load_policy_data_hub(
                project, file.state.policy_project_path, file.state, dialogs, [](Grid&) {},
                [](PolicyProject&) {}) ||
            !get_baseline_data(project, file.state, dialogs, 1) ||
            !get_future_data(project, file.state, dialogs, 1))
            bench.SkipWithError("the project could not be read");
        PolicyRun run(project, file.state, progress, dialogs);
        if (!calc_policy_impact(run)) bench.SkipWithError("the calculation failed");
        // The worked project's baseline methane, worked out by hand in the calculation tests.
        if (project.PolicyRep1Grid.TextMatrix(1, 2) != u"11.7")
            bench.SkipWithError("the baseline methane is not 11.7 tCH4");
        benchmark::DoNotOptimize(project.PolicyRep1Grid.Rows());
    }
    bench.counters["file_KB"] =
        static_cast<double>(QFileInfo(file.state.policy_project_path).size()) / 1024.0;
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_OpenAndCalculateRepeatedItems)
    ->Arg(2000)
    ->Arg(18000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kestran
