// The policy window on a project filled as a user fills it (filled_policy_project.h: 27,648
// circumstances, eleven modifier columns, every data cell typed), beside the benchmarks' own
// project of policy_pages_bench. Goals on a quiet machine: the window's File, Open after Yes to
// the combinations question under 2 s; a Calc to its results page shown under twice the headless
// calculation of the same file (BM_FilledHeadlessCalculation, as kestran_bench_run --policy
// runs it); and a user's session of 20 Calcs, each after an edit, from every page in turn, under
// a peak of 600 MB on an X display, its memory not growing with each Calc, and the waiting page
// on the X server's screen within 0.5 s of each click. Also timed: a proforma import of the whole
// data grid and a switch to the Data page, the slowest steps left. Run one benchmark per process
// (--benchmark_filter) for a peak of its own, offscreen (the default) and on an X display as users
// see the window (QT_QPA_PLATFORM=xcb under xvfb-run): bench/README.md.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTableView>
#include <QTest>
#include <QWebEngineView>
#include <algorithm>

#include "build_paths.h"
#include "builder_commands.h"
#include "calc_policy_impact.h"
#include "filled_policy_project.h"
#include "large_policy_project.h"
#include "peak_memory.h"
#include "policy_central.h"
#include "policy_run.h"
#include "policy_window_calculation.h"
#include "printing_dialogs.h"
#include "proforma_workbook.h"
#include "project_file_load.h"
#include "run_progress.h"
#include "scenario_reading.h"
#include "settings_store.h"
#include "window_bench_waits.h"
#include "x_screen_watch.h"

namespace kestran {
namespace {

// Every question answered Yes (the combinations question on opening); File, Open and the
// proforma import pick `path`.
class YesDialogs : public PrintingDialogs {
  public:
    explicit YesDialogs(QString file) : path(std::move(file)) {}
    int MsgBox(const QString&, int, const QString&) override { return msgbox::Yes; }
    QString open_file(const QString&, const QString&, const QString&) override { return path; }

    QString path;
};

// A page of the filled project may take long on a loaded machine.
constexpr int kPageWaitMs = 120000;

struct FilledWindow {
    FilledPolicyProject filled;
    std::unique_ptr<YesDialogs> dialogs;
    SettingsStore settings;
    std::unique_ptr<PolicyCentral> window;
    QWebEngineView* browser = nullptr;
    bool built = false;

    FilledWindow() {
        built = build_filled_policy_project(filled);
        filled.state.policy_project_path.clear();
        dialogs = std::make_unique<YesDialogs>(filled.path);
        // The program's pictures: the waiting page's is looked for on the screen.
        QFile::link(QDir(build_paths::program_dir()).filePath(QStringLiteral("graphics")),
                    filled.dir.filePath(QStringLiteral("graphics")));
        window = std::make_unique<PolicyCentral>(PolicyCentralSetup{
            filled.state, *dialogs, settings, PolicyOpeners{}, filled.dir.path(),
            [this](PolicyPageView& view, RunProgress& progress) {
                return std::make_unique<PolicyWindowCalculation>(filled.state, *dialogs, settings,
                                                                 progress, filled.dir.path(), view);
            }});
        window->show();
        browser = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
        QApplication::processEvents();
    }

    // File, Open with Yes to the combinations question, to the project page shown.
    bool open() {
        window->model().file_open();
        return filled.state.policy_project_path == filled.path &&
               wait_for_page(*browser, QStringLiteral("policy_project.htm"), kPageWaitMs);
    }

    bool calc() {
        window->model().project.recalc_needed = 1;
        window->model().toolbar_click(QStringLiteral("Calc"));
        return wait_for_page(*browser, QStringLiteral("results.htm"), kPageWaitMs);
    }
};

// The calculation of the saved file as the headless tool runs it: the project read as stored.
void BM_FilledHeadlessCalculation(benchmark::State& bench) {
    FilledPolicyProject filled;
    if (!build_filled_policy_project(filled)) {
        bench.SkipWithError("the filled project was not made");
        return;
    }
    PrintingDialogs dialogs;
    PolicyProject project;
    if (!load_policy_data_hub(project, filled.path, filled.state, dialogs, no_settings_factors,
                              [](PolicyProject&) {}) ||
        !get_baseline_data(project, filled.state, dialogs, 1) ||
        !get_future_data(project, filled.state, dialogs, 1)) {
        bench.SkipWithError("the filled project cannot be read");
        return;
    }
    SilentProgress progress;
    for (auto _ : bench) {
        PolicyRun run(project, filled.state, progress, dialogs);
        if (!calc_policy_impact(run)) bench.SkipWithError("the calculation stopped");
    }
    bench.counters["circumstances"] = project.FixedModsData.Rows() - 1;
    bench.counters["columns"] = project.FixedModsData.Cols();
    bench.counters["file_MB"] = static_cast<double>(QFile(filled.path).size()) / 1e6;
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_FilledHeadlessCalculation)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_FilledWindowOpenAfterYes(benchmark::State& bench) {
    FilledWindow filled;
    if (!filled.built) {
        bench.SkipWithError("the filled project was not made");
        return;
    }
    for (auto _ : bench) {
        bench.PauseTiming();
        filled.window->model().project = PolicyProject();
        filled.filled.state.policy_project_path.clear();
        bench.ResumeTiming();
        if (!filled.open()) bench.SkipWithError("the project was not opened");
    }
    bench.counters["circumstances"] = filled.window->model().project.FixedModsData.Rows() - 1;
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_FilledWindowOpenAfterYes)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

void BM_FilledWindowCalcToResultsShown(benchmark::State& bench) {
    FilledWindow filled;
    if (!filled.built || !filled.open()) {
        bench.SkipWithError("the filled project was not opened");
        return;
    }
    for (auto _ : bench)
        if (!filled.calc()) bench.SkipWithError("the results page was not shown");
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_FilledWindowCalcToResultsShown)
    ->Iterations(3)
    ->Unit(benchmark::kSecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// The proforma import of the whole data grid (27,648 rows of 27 columns, written by Create
// Proforma from the grid as it is), from the Data page, to the grid refreshed.
void BM_FilledWindowProformaImport(benchmark::State& bench) {
    FilledWindow filled;
    if (!filled.built || !filled.open()) {
        bench.SkipWithError("the filled project was not opened");
        return;
    }
    PolicyCentralModel& model = filled.window->model();
    const QString proforma = filled.filled.dir.filePath(QStringLiteral("proforma.xlsx"));
    write_proforma(proforma, model.project.FixedModsData, model.project.FixedModsDataID,
                   QLatin1Char('.'));
    filled.dialogs->path = proforma;
    model.select_node(QStringLiteral("D1"));
    QApplication::processEvents();
    for (auto _ : bench) {
        model.project.recalc_needed = 0;
        model.import_proforma();
        QApplication::processEvents();
        if (model.project.recalc_needed != 1) bench.SkipWithError("the proforma was not taken");
    }
    bench.counters["rows"] = model.project.FixedModsData.Rows() - 1;
    bench.counters["proforma_MB"] = static_cast<double>(QFile(proforma).size()) / 1e6;
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_FilledWindowProformaImport)->Iterations(3)->Unit(benchmark::kSecond)->UseRealTime();

// A switch from the "By Circumstances" results to the Data page, to the grid shown with the
// window's events run; the first showing of the page is left out of the figure.
void BM_FilledWindowDataPageSwitch(benchmark::State& bench) {
    FilledWindow filled;
    if (!filled.built || !filled.open() || !filled.calc()) {
        bench.SkipWithError("the filled project was not calculated");
        return;
    }
    PolicyCentralModel& model = filled.window->model();
    const auto* grid = filled.window->findChild<QWidget*>(QStringLiteral("FixedModsData"));
    model.select_node(QStringLiteral("D1"));
    QApplication::processEvents();
    for (auto _ : bench) {
        bench.PauseTiming();
        model.select_node(QStringLiteral("R3"));
        wait_for_page(*filled.browser, QStringLiteral("results.htm"), kPageWaitMs);
        bench.ResumeTiming();
        model.select_node(QStringLiteral("D1"));
        QApplication::processEvents();
        if (!grid || !grid->isVisible()) bench.SkipWithError("the Data page was not shown");
    }
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_FilledWindowDataPageSwitch)->Iterations(5)->Unit(benchmark::kSecond)->UseRealTime();

// A session as a user works through it: 20 Calcs, each after a value typed into a data cell
// (the cell's editor opened by the first key, Enter), from Project, Data, Policy, Results, By
// Circumstances and By Components in turn (a results node chosen after the edit calculates
// itself; from the others the toolbar's Calc). Memory after the first, the sixth (every page
// shown once) and the last Calc tell whether each Calc leaves memory behind; the peak is the
// process's, and the page renderers' memory is given beside it. On an X display also the
// longest time from a click to the waiting page on the X server's screen.
void BM_FilledWindowSession(benchmark::State& bench) {
    FilledWindow filled;
    if (!filled.built || !filled.open()) {
        bench.SkipWithError("the filled project was not opened");
        return;
    }
    static const char* const kFrom[] = {"P1", "D1", "Y1", "R1", "R3", "R4"};
    PolicyCentralModel& model = filled.window->model();
    auto* grid = filled.window->findChild<QTableView*>(QStringLiteral("FixedModsData"));
    QWidget* pane = filled.browser->parentWidget()->parentWidget();
    const bool on_x = QGuiApplication::platformName() == u"xcb";
    int data_col = 1;
    while (data_col < model.project.FixedModsDataID.Cols() &&
           !data_cell_editable(model.project.FixedModsDataID, data_col))
        ++data_col;
    double after_first = 0;
    double after_sixth = 0;
    double peak_after_sixth = 0;
    double longest_wait = 0;
    for (auto _ : bench) {
        for (int i = 0; i < 20; ++i) {
            model.select_node(QStringLiteral("D1"));
            QApplication::processEvents();
            if (!grid || !grid->isVisible()) {
                bench.SkipWithError("the Data page was not shown");
                return;
            }
            grid->setFocus();
            // A cell further down each time, as a user works through the grid.
            const int row = i * 997 % grid->model()->rowCount();
            grid->setCurrentIndex(grid->model()->index(row, data_col));
            const QString typed = QString::number(200 + i);
            QTest::keyClicks(grid, typed.left(1));
            QWidget* editor = grid->indexWidget(grid->currentIndex());
            if (!editor) {
                bench.SkipWithError("the cell's editor did not open");
                return;
            }
            QTest::keyClicks(editor, typed.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents();
            if (model.project.recalc_needed != 1) {
                bench.SkipWithError("the typed value was not taken");
                return;
            }
            const QString from = QString::fromLatin1(kFrom[i % 6]);
            if (from == u"P1") {
                model.select_node(from);
                wait_for_page(*filled.browser, QStringLiteral("policy_project.htm"), kPageWaitMs);
            } else if (from == u"Y1") {
                model.select_node(from);
                QApplication::processEvents();
            }
            const QRect top(pane->mapToGlobal(QPoint(0, 0)),
                            QSize(pane->width(), std::min(pane->height(), 160)));
            XScreenWatch screen(top, policy_pane_content);
            if (on_x) screen.start();
            if (from.startsWith(u'R'))
                model.select_node(from);
            else
                model.toolbar_click(QStringLiteral("Calc"));
            if (!wait_for_page(*filled.browser, QStringLiteral("results.htm"), kPageWaitMs) &&
                filled.browser->url().fileName() != u"results.htm") {
                bench.SkipWithError("the results page was not shown");
                return;
            }
            if (on_x)
                for (const XScreenWatch::Seen& seen : screen.stop())
                    if (seen.content == u"waiting") {
                        longest_wait = std::max(longest_wait, seen.seconds);
                        break;
                    }
            if (i == 0) after_first = process_status_mb(0, "VmRSS:");
            if (i == 5) {
                after_sixth = process_status_mb(0, "VmRSS:");
                peak_after_sixth = process_status_mb(0, "VmHWM:");
            }
        }
    }
    bench.counters["after_first_calc_MB"] = after_first;
    bench.counters["after_sixth_calc_MB"] = after_sixth;
    bench.counters["after_last_calc_MB"] = process_status_mb(0, "VmRSS:");
    bench.counters["peak_after_sixth_calc_MB"] = peak_after_sixth;
    bench.counters["peak_MB"] = process_status_mb(0, "VmHWM:");
    const RendererMemory renderers = renderer_memory();
    bench.counters["renderers"] = renderers.renderers;
    bench.counters["renderers_MB"] = renderers.renderers_mb;
    bench.counters["renderer_largest_peak_MB"] = renderers.largest_peak_mb;
    bench.counters["webengine_processes"] = renderers.processes;
    bench.counters["webengine_processes_MB"] = renderers.processes_mb;
    if (on_x) bench.counters["waiting_page_after_click_s"] = longest_wait;
}
BENCHMARK(BM_FilledWindowSession)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace kestran
