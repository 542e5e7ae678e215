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
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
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

namespace kestran {
namespace {

// The parent of process `pid`; 0 when it is gone.
long long parent_of(long long pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    const QByteArray text = stat.readAll();
    return text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toLongLong();
}

bool descends_from_this_process(long long pid) {
    const long long self = QCoreApplication::applicationPid();
    for (long long p = parent_of(pid); p > 1; p = parent_of(p))
        if (p == self) return true;
    return false;
}

// The largest peak resident memory of this program's page renderer processes, in megabytes.
double renderer_peak_mb() {
    double peak = 0;
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        const QString dir = processes.next();
        QFile command(dir + QStringLiteral("/cmdline"));
        if (!command.open(QIODevice::ReadOnly) || !command.readAll().contains("--type=renderer") ||
            !descends_from_this_process(QFileInfo(dir).fileName().toLongLong()))
            continue;
        QFile status(dir + QStringLiteral("/status"));
        if (!status.open(QIODevice::ReadOnly)) continue;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peak = std::max(peak, line.mid(6).trimmed().split(' ').front().toDouble() / 1024);
    }
    return peak;
}

// Waits until `view` has loaded a page whose file is `name`; false after 60 s.
bool wait_for_page(QWebEngineView& view, const QString& name) {
    QEventLoop wait;
    bool loaded = false;
    QObject::connect(&view, &QWebEngineView::loadFinished, &wait, [&](bool ok) {
        if (view.url().fileName() == name) {
            loaded = ok;
            wait.quit();
        }
    });
    QTimer::singleShot(60000, &wait, &QEventLoop::quit);
    wait.exec();
    return loaded;
}

struct LargeWindow {
    GeneratedPolicyProject generated;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    std::unique_ptr<PolicyCentral> window;
    QWebEngineView* browser = nullptr;

    LargeWindow() {
        build_policy_bench_project(generated);
        QDir().mkpath(generated.dir.filePath(QStringLiteral("graphics")));
        window = std::make_unique<PolicyCentral>(PolicyCentralSetup{
            generated.state, dialogs, settings, PolicyOpeners{}, generated.dir.path(),
            [this](PolicyPageView& view, RunProgress& progress) {
                return std::make_unique<PolicyWindowCalculation>(
                    generated.state, dialogs, settings, progress, generated.dir.path(), view);
            }});
        window->show();
        window->model().project = generated.project;
        window->model().project.recalc_needed = 1;
        browser = window->findChild<QWebEngineView*>(QStringLiteral("WebBrowser1"));
        QApplication::processEvents();
    }
};

void BM_WindowCalcToResultsPageShown(benchmark::State& bench) {
    LargeWindow large;
    for (auto _ : bench) {
        large.window->model().project.recalc_needed = 1;
        large.window->model().toolbar_click(QStringLiteral("Calc"));
        if (!wait_for_page(*large.browser, QStringLiteral("results.htm")))
            bench.SkipWithError("the results page was not shown");
    }
    bench.counters["peak_MB"] = peak_mb();
    bench.counters["renderer_peak_MB"] = renderer_peak_mb();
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
    const QString node = QString::fromStdString(bench.name()).section(u'/', 1, 1);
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
    bench.counters["renderer_peak_MB"] = renderer_peak_mb();
}
BENCHMARK(BM_WindowPageSwitch)
    ->Name("BM_WindowPageSwitch/P1")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_WindowPageSwitch)
    ->Name("BM_WindowPageSwitch/D1")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_WindowPageSwitch)
    ->Name("BM_WindowPageSwitch/R1")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(BM_WindowPageSwitch)
    ->Name("BM_WindowPageSwitch/R3")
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
    for (auto _ : bench) {
        view.load(QUrl::fromLocalFile(path));
        if (!wait_for_page(view, QStringLiteral("rows.htm")))
            bench.SkipWithError("the page was not shown");
    }
    bench.counters["page_MB"] = static_cast<double>(QFileInfo(path).size()) / 1e6;
    bench.counters["renderer_peak_MB"] = renderer_peak_mb();
}
BENCHMARK(BM_RendererLoadsBreakdownRows)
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
