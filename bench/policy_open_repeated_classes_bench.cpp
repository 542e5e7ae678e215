// Speed of opening, through the policy window's File, Open, a practice project whose baseline
// lists one class again and again: the worked project of the policy calculation tests
// (tests/fixtures/policy_calc_fixture.sql, policy_calc_project.sql) with 2,000, 4,000 and 8,000
// more 'N1' rows in [XSave Items Baseline], the last a file of about 140 KB. The timed work is the
// window's open: the project's tables, both scenarios, the type's handling with the comparison
// of the scenarios, and the pages it shows. Goal: the 8,000-row file opens in under 1 s.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdlib>

#include "build_paths.h"
#include "database.h"
#include "dialog_service.h"
#include "lookup_tables.h"
#include "policy_central.h"
#include "policy_window_calculation.h"
#include "printing_dialogs.h"
#include "program_state.h"
#include "settings_store.h"
#include "user_database_files.h"
#include "worked_policy_fixture.h"

namespace kestran {
namespace {

// Messages go to standard error, answered OK; the File, Open dialog picks the project.
class OpeningDialogs : public PrintingDialogs {
  public:
    explicit OpeningDialogs(QString path) : path_(std::move(path)) {}
    QString open_file(const QString&, const QString&, const QString&) override { return path_; }

  private:
    QString path_;
};

struct RepeatedClassProject {
    QTemporaryDir dir;
    ProgramState state;
    QString path;

    explicit RepeatedClassProject(int repeats) {
        bench_fixture::use_worked_policy_core(state, QDir(dir.path()));
        state.documents_folder = dir.path();
        state.desktop_folder = dir.path();
        path = dir.filePath(QStringLiteral("repeated.kpp"));
        Database project = bench_fixture::create_worked_policy_project(path);
        Transaction transaction(project);
        for (int i = 0; i < repeats; ++i)
            project.execute(QStringLiteral("INSERT INTO [XSave Items Baseline] VALUES ('N1')"));
        transaction.commit();
    }
};

void BM_OpenProjectWithARepeatedClass(benchmark::State& bench) {
    RepeatedClassProject file(static_cast<int>(bench.range(0)));
    OpeningDialogs dialogs(file.path);
    SettingsStore settings;
    PolicyCentral window(
        PolicyCentralSetup{file.state, dialogs, settings, PolicyOpeners{}, file.dir.path(),
                           [&](PolicyPageView& view, RunProgress& progress) {
                               return std::make_unique<PolicyWindowCalculation>(
                                   file.state, dialogs, settings, progress, file.dir.path(), view);
                           }});
    for (auto _ : bench) {
        // Each opening starts from the window without a project, as the File menu finds it.
        bench.PauseTiming();
        window.model().project = PolicyProject();
        file.state.policy_project_path.clear();
        bench.ResumeTiming();
        window.model().file_open();
        QApplication::processEvents();
        if (file.state.policy_project_path != file.path) {
            bench.SkipWithError("the project was not opened");
            break;
        }
        // The worked project's one dropped practice, listed once.
        if (window.model().project.ModGridDiff.Rows() != 2) {
            bench.SkipWithError("the comparison does not list the practice once");
            break;
        }
    }
    bench.counters["file_kb"] = static_cast<double>(QFileInfo(file.path).size()) / 1024.0;
}
BENCHMARK(BM_OpenProjectWithARepeatedClass)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace kestran
