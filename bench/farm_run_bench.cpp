// A farm run beside what it works from the core database as a whole: the core's identity (the
// digest its options are kept beside) and the check of rows stored twice under one key, each
// worked once for a core as it stands on disk. On the synthetic farm of 10 sub-components managed
// by 4 modifiers of 6 classes (12,960 emission rows; 12,960 options with the search) and on a
// copy of the shipped core. `core_changed` 1: before each run a commit to a table no run reads
// gives the core another data version, so both are worked again, as in the headless tool's one
// run per process or the window's first run after an administrator's edit; 0: the core as the
// run before left it, as in the window's next run.

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

#include "build_paths.h"
#include "core_data_identity.h"
#include "core_table_keys.h"
#include "database.h"
#include "synthetic_farm.h"

namespace kestran {
namespace {

// A commit that changes nothing a run reads.
void core_committed_to(const QString& core) {
    Database::open(core).exec_script(
        QStringLiteral("CREATE TABLE IF NOT EXISTS [Bench Marks] (n INTEGER); "
                       "INSERT INTO [Bench Marks] VALUES (1)"));
}

SyntheticFarm& synthetic_farm() {
    static SyntheticFarm* const farm = [] {
        auto* made = new SyntheticFarm;
        build_synthetic_farm(*made, 10, 4, 6);
        return made;
    }();
    return *farm;
}

const QString& shipped_core_copy() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString copy = dir.filePath(QStringLiteral("kestran1.mdb"));
        QFile::copy(build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"), copy);
        QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
        return copy;
    }();
    return path;
}

void BM_SyntheticFarmRun(benchmark::State& bench) {
    SyntheticFarm& farm = synthetic_farm();
    const bool search = bench.range(0) != 0;
    const bool core_changed = bench.range(1) != 0;
    farm.selection.check7 = search ? 0 : 1;
    double options = 0;
    for (auto _ : bench) {
        if (core_changed) {
            bench.PauseTiming();
            core_committed_to(farm.core_path);
            bench.ResumeTiming();
        }
        ProgramState state;
        RunContext ctx;
        run_synthetic_farm(farm, state, ctx);
        options = state.calc_count;
    }
    bench.counters["options"] = options;
}
BENCHMARK(BM_SyntheticFarmRun)
    ->ArgNames({"search", "core_changed"})
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// What a run works from the core as a whole, worked afresh each time: 0 the identity, 1 the
// identity in the form earlier versions recorded (every field, read row by row as a recordset:
// what every run worked before), 2 the check of rows stored twice. Core 0 synthetic, 1 shipped.
void BM_CoreWorkedAfresh(benchmark::State& bench) {
    const QString core = bench.range(0) == 0 ? synthetic_farm().core_path : shipped_core_copy();
    for (auto _ : bench) {
        bench.PauseTiming();
        core_committed_to(core);
        bench.ResumeTiming();
        Database db = Database::open_for_reading(core);
        switch (bench.range(1)) {
            case 0:
                benchmark::DoNotOptimize(core_data_identity(db));
                break;
            case 1:
                benchmark::DoNotOptimize(
                    core_data_identity_as_recorded(QString(64, QLatin1Char('0')), db));
                break;
            default:
                refuse_differing_core_rows(db);
        }
    }
}
BENCHMARK(BM_CoreWorkedAfresh)
    ->ArgNames({"core", "what"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kestran
