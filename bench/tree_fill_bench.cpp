// The component trees of the two core-data windows filled on a copy of the shipped core database,
// as the user fills them: the calculation editor's Search with an empty search box (every
// first-level component with its children, modifiers and classes), and Data Input's Search (every
// first-level component with its children). The timed work is Enter in the emptied search box,
// the tree built and the window's events handled, so the nodes in view are painted. Before each,
// a search that finds nothing empties the tree, untimed, so every search builds its nodes anew.
// The counters give the nodes built. System calls are counted outside, e.g.
// `strace -c -f -e trace=access build/bench/tree_fill_bench --benchmark_filter=...`.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "build_paths.h"
#include "calcs1_window.h"
#include "data3_window.h"
#include "printing_dialogs.h"
#include "program_state.h"
#include "settings_store.h"
#include "window_memory.h"

namespace kestran {
namespace {

struct ShippedCore {
    QTemporaryDir dir;
    ProgramState state;

    ShippedCore() {
        state.core_db_path = dir.filePath(QStringLiteral("kestran1.mdb"));
        if (!QFile::copy(build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"),
                         state.core_db_path))
            std::abort();
        state.decimal_separator = QStringLiteral(".");
    }
};

int node_count(QTreeWidget& tree) {
    int nodes = 0;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) ++nodes;
    return nodes;
}

// Types `text` into the search box over what it held, letter by letter, as the user does.
void type_search_text(QLineEdit& box, const QString& text) {
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box, Qt::Key_Backspace);
    QTest::keyClicks(&box, text);
}

// Enter in the search box, then the window's events handled.
void press_enter(QLineEdit& box) {
    QTest::keyClick(&box, Qt::Key_Return);
    QApplication::processEvents();
}

// The timed search on its own, so that callgrind can count it alone
// (`--toggle-collect='*search_every_component*'`).
[[gnu::noinline]] void search_every_component(QLineEdit& box) { press_enter(box); }

void time_searches(benchmark::State& bench, QWidget& window, const char* box_name) {
    auto* tree = window.findChild<QTreeWidget*>(QStringLiteral("TreeView1"));
    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(box_name));
    window.show();
    QApplication::processEvents();
    int nodes = 0;
    for (auto _ : bench) {
        bench.PauseTiming();
        type_search_text(*box, QStringLiteral("zzz"));
        press_enter(*box);
        type_search_text(*box, QString());
        bench.ResumeTiming();
        search_every_component(*box);
        bench.PauseTiming();
        nodes = node_count(*tree);
        if (nodes == 0) {
            bench.SkipWithError("the search built no node");
            break;
        }
        bench.ResumeTiming();
    }
    bench.counters["nodes"] = nodes;
}

void BM_CalculationEditorSearch(benchmark::State& bench) {
    ShippedCore core;
    PrintingDialogs dialogs;
    Calcs1Window window(core.state, dialogs, {});
    time_searches(bench, window, "Text3");
}
BENCHMARK(BM_CalculationEditorSearch)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DataInputTreeFill(benchmark::State& bench) {
    ShippedCore core;
    PrintingDialogs dialogs;
    SettingsStore settings;
    Data3Memory memory;
    Data3Window window(core.state, memory, settings, dialogs);
    time_searches(bench, window, "Text1");
}
BENCHMARK(BM_DataInputTreeFill)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace kestran
