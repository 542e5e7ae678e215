// Speed of the policy project file and of restoring the data grid, on the largest project the
// variation limits allow: 35,000 variation rows of 3 modifier columns and 20 data columns.
// Goals: saving and loading each under 5 s; restoring the data grid under 1 s. And loading a
// project of 150,000 normalisation factors, every other one ticked (a 2.9 MB file): under 2 s.

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "data_requirements.h"
#include "database.h"
#include "dialog_service.h"
#include "large_policy_project.h"
#include "policy_project.h"
#include "program_state.h"
#include "project_file_load.h"
#include "project_file_save.h"
#include "user_database_files.h"

namespace kestran {
namespace {

constexpr int kVariationRows = kLargeProjectRows;
constexpr int kModifierColumns = kLargeProjectModifierColumns;
constexpr int kDataColumns = 20;

PolicyProject large_project() { return large_policy_project(kDataColumns); }

struct ProjectFile {
    QTemporaryDir dir;
    ProgramState state;
    ScriptedDialogService dialogs;

    ProjectFile() {
        state.policy_project_path = dir.filePath(QStringLiteral("large.kpp"));
        create_policy_project_db(state.policy_project_path);
    }
};

void BM_SavePolicyProject(benchmark::State& state) {
    ProjectFile file;
    PolicyProject project = large_project();
    for (auto _ : state)
        if (!save_policy_hub(project, file.state, file.dialogs)) std::abort();
}
BENCHMARK(BM_SavePolicyProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadPolicyProject(benchmark::State& state) {
    ProjectFile file;
    PolicyProject project = large_project();
    if (!save_policy_hub(project, file.state, file.dialogs)) std::abort();
    for (auto _ : state) {
        PolicyProject loaded;
        if (!load_policy_data_hub(loaded, file.state.policy_project_path, file.state, file.dialogs,
                                  no_settings_factors, [](PolicyProject&) {}))
            std::abort();
        if (loaded.FixedModsData.Rows() != kVariationRows + 1) std::abort();
    }
}
BENCHMARK(BM_LoadPolicyProject)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LoadManyNormFactors(benchmark::State& state) {
    constexpr int kFactors = 150000;
    ProjectFile file;
    {
        Database db = Database::open(file.state.policy_project_path);
        Transaction transaction(db);
        for (int i = 1; i <= kFactors; ++i)
            db.execute(QStringLiteral("INSERT INTO [Norm Factors] VALUES (?, ?, ?)"),
                       {i % 2, QStringLiteral("Region %1").arg(i), 1000.0 + i});
        transaction.commit();
    }
    for (auto _ : state) {
        PolicyProject loaded;
        if (!load_policy_data_hub(loaded, file.state.policy_project_path, file.state, file.dialogs,
                                  no_settings_factors, [](PolicyProject&) {}))
            std::abort();
        if (loaded.MSFlexGrid3.Rows() != kFactors + 1) std::abort();
    }
    state.counters["file_KB"] =
        static_cast<double>(QFileInfo(file.state.policy_project_path).size()) / 1024.0;
}
BENCHMARK(BM_LoadManyNormFactors)->Unit(benchmark::kMillisecond)->Iterations(3);

// The rebuilt grid names each row's classes in another order (the modifier columns came back
// swapped) and holds its rows in reverse: every value still finds its row.
void BM_RestoreDataGrid(benchmark::State& state) {
    PolicyProject original = large_project();
    for (auto _ : state) {
        state.PauseTiming();
        PolicyProject project;
        project.FixedModsData_Copy = original.FixedModsData;
        project.FixedModsDataID_Copy = original.FixedModsDataID;
        project.FixedModsDataID = original.FixedModsDataID;
        project.FixedModsData = Grid(kVariationRows + 1, kModifierColumns + kDataColumns);
        for (int r = 1; r <= kVariationRows; ++r) {
            const QStringList classes =
                original.FixedModsDataID.TextMatrix(kVariationRows + 1 - r, 0)
                    .split(u'-', Qt::SkipEmptyParts);
            project.FixedModsDataID.setTextMatrix(
                r, 0, QStringLiteral("-%1-%2-%3-").arg(classes[2], classes[0], classes[1]));
        }
        state.ResumeTiming();
        restore_data_grid(project);
        if (project.FixedModsData.TextMatrix(1, kModifierColumns) !=
            original.FixedModsData.TextMatrix(kVariationRows, kModifierColumns))
            std::abort();
    }
}
BENCHMARK(BM_RestoreDataGrid)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace kestran

BENCHMARK_MAIN();
