// The policy window's cost at full size, on the project of policy_bench_project.h (35,000
// circumstances): a Calc to its results page loaded in the page browser (goal: under twice the
// headless calculation, BM_CalcPolicyImpact in policy_bench), an Enter in a data cell (goal:
// under 100 ms), a page switch to each node with current results, the page loaded (goal: under
// 0.5 s), and the peak memory of the program (goal: under 600 MB) beside that of the page
// renderer. And the page renderer against table pages of growing length, which sets how many
// rows a page shows. Run one benchmark per process (--benchmark_filter) for a peak of its own.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QWebEngineView>

#include "dialog_service.h"
#include "page_frame.h"
#include "page_writer.h"
#include "peak_memory.h"
#include "policy_bench_project.h"
#include "policy_central.h"
#include "policy_tables.h"
#include "policy_window_calculation.h"
#include "settings_store.h"
#include "window_bench_waits.h"

namespace kestran {
namespace {

// The peak resident memory of the renderer process of `view`'s page, in megabytes.
double renderer_peak_mb(const QWebEngineView& view) {
    return process_status_mb(view.page()->renderProcessPid(), "VmHWM:");
}

struct LargeWindow {
    GeneratedPolicyProject generated;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    std::unique_ptr<PolicyCentral> window;
    PolicyWindowCalculation* calculation = nullptr;
    QWebEngineView* browser = nullptr;

    LargeWindow() {
        build_policy_bench_project(generated);
        QDir().mkpath(generated.dir.filePath(QStringLiteral("graphics")));
        window = std::make_unique<PolicyCentral>(PolicyCentralSetup{
            generated.state, dialogs, settings, PolicyOpeners{}, generated.dir.path(),
            [this](PolicyPageView& view, RunProgress& progress) {
                auto made = std::make_unique<PolicyWindowCalculation>(
                    generated.state, dialogs, settings, progress, generated.dir.path(), view);
                calculation = made.get();
                return made;
            }});
        window->show();
        // An open project: the Project node shows its page, not the welcome page.
        generated.state.policy_project_path = generated.dir.filePath(QStringLiteral("large.kpp"));
        window->model().project = generated.project;
        window->model().project.recalc_needed = 1;
        browser = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
        QApplication::processEvents();
    }
};

// The window's share of opening the project, the file read: the circumstances made again after
// Yes to the combinations question, the data grid drawn and the project page loaded. Reading
// the file itself is BM_LoadPolicyProject of policy_project_bench.
void BM_WindowOpensLargeProject(benchmark::State& bench) {
    LargeWindow large;
    PolicyCentralModel& model = large.window->model();
    for (auto _ : bench) {
        large.dialogs.answer_msgbox(msgbox::Yes);
        large.calculation->generate_fixed_mod_variations(model.project);
        model.window.panel = PolicyPanel::Page;
        model.select_node(QStringLiteral("P1"));
        if (!wait_for_page(*large.browser, QStringLiteral("policy_project.htm")))
            bench.SkipWithError("the project page was not shown");
        QApplication::processEvents();
    }
    bench.counters["rows"] = model.project.FixedModsData.Rows() - 1;
    bench.counters["peak_MB"] = peak_mb();
    bench.counters["renderer_peak_MB"] = renderer_peak_mb(*large.browser);
}
BENCHMARK(BM_WindowOpensLargeProject)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_WindowCalcToResultsPageShown(benchmark::State& bench) {
    LargeWindow large;
    for (auto _ : bench) {
        large.window->model().project.recalc_needed = 1;
        large.window->model().toolbar_click(QStringLiteral("Calc"));
        if (!wait_for_page(*large.browser, QStringLiteral("results.htm")))
            bench.SkipWithError("the results page was not shown");
    }
    bench.counters["peak_MB"] = peak_mb();
    bench.counters["renderer_peak_MB"] = renderer_peak_mb(*large.browser);
}
BENCHMARK(BM_WindowCalcToResultsPageShown)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Each node in turn with current results, to its page loaded (the Data node to its panel).
void BM_WindowPageSwitch(benchmark::State& bench) {
    LargeWindow large;
    large.window->model().toolbar_click(QStringLiteral("Calc"));
    wait_for_page(*large.browser, QStringLiteral("results.htm"));
    static const char* const kNodes[] = {"P1", "D1", "R1", "R3"};
    const QString node = QString::fromLatin1(kNodes[bench.range(0)]);
    bench.SetLabel(kNodes[bench.range(0)]);
    const QString page = node == u"P1" ? QStringLiteral("policy_project.htm")
                         : node == u"Y1" ? QString()
                         : node == u"D1" ? QStringLiteral("data_grid.htm")
                                         : QStringLiteral("results.htm");
    for (auto _ : bench) {
        large.window->model().select_node(QStringLiteral("Y1"));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        large.window->model().select_node(node);
        if (!page.isEmpty() && !wait_for_page(*large.browser, page))
            bench.SkipWithError("the page was not shown");
        QApplication::processEvents();
        bench.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    bench.counters["peak_MB"] = peak_mb();
    bench.counters["renderer_peak_MB"] = renderer_peak_mb(*large.browser);
}
// 0 Project, 1 Data, 2 Results, 3 By Circumstances.
BENCHMARK(BM_WindowPageSwitch)
    ->DenseRange(0, 3)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// A value typed and Enter pressed in a data cell on the Data page: the closed editor's work and
// the events it leaves behind.
void BM_WindowEnterInDataCell(benchmark::State& bench) {
    LargeWindow large;
    large.window->model().select_node(QStringLiteral("D1"));
    wait_for_page(*large.browser, QStringLiteral("data_grid.htm"));
    PolicyCentralModel& model = large.window->model();
    const int col = model.project.FixedModsData.Cols() - 1;
    int row = 1;
    for (auto _ : bench) {
        model.cell_edited(row, col, QStringLiteral("12.5"));
        model.editor_closed(row, col, QStringLiteral("12.5"));
        QApplication::processEvents();
        ++row;
    }
    bench.counters["peak_MB"] = peak_mb();
}
BENCHMARK(BM_WindowEnterInDataCell)->Iterations(10)->Unit(benchmark::kMillisecond);

// A breakdown table of `range(0)` rows loaded into a page browser: how long the renderer takes
// and how much memory it grows to.
void BM_RendererLoadsBreakdownRows(benchmark::State& bench) {
    GeneratedPolicyProject generated;
    build_policy_bench_project(generated, 1);
    Grid grid(1, 10);
    grid.setRows(static_cast<int>(bench.range(0)) + 1);
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < 10; ++c)
            grid.setTextMatrix(r, c, c == 8 ? QStringLiteral("1:0.5;") : QString::number(r * c));
    const QString path = generated.dir.filePath(QStringLiteral("rows.htm"));
    PageWriter writer;
    ListModel pairs;
    writer.open(path);
    write_html_header(writer);
    write_policy_breakdown_table(writer, grid, 0, generated.state, pairs);
    write_html_footer(writer);
    QWebEngineView view;
    view.resize(1200, 900);
    view.show();
    // The renderer started first, apart from the page's own time.
    const QString blank = generated.dir.filePath(QStringLiteral("blank.htm"));
    QFile(blank).open(QIODevice::WriteOnly);
    view.load(QUrl::fromLocalFile(blank));
    wait_for_page(view, QStringLiteral("blank.htm"));
    for (auto _ : bench) {
        view.load(QUrl::fromLocalFile(path));
        if (!wait_for_page(view, QStringLiteral("rows.htm")))
            bench.SkipWithError("the page was not shown");
    }
    bench.counters["page_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    bench.counters["renderer_peak_MB"] = renderer_peak_mb(view);
}
BENCHMARK(BM_RendererLoadsBreakdownRows)
    ->Arg(0)
    ->Arg(250)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(20000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kestran
