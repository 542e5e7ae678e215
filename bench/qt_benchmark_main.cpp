// The main of benchmarks whose runs need a Qt application and save into the settings store:
// the settings go to a temporary folder, away from the user's own. Benchmarks of windows build it
// with KESTRAN_BENCH_WIDGETS: a QApplication offscreen, ready for Qt WebEngine.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "free_memory.h"

#ifdef KESTRAN_BENCH_WIDGETS
#include <QApplication>

#include "page_drawing.h"
using BenchmarkApplication = QApplication;
#else
using BenchmarkApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    // As the program does, so that the figures of memory are the program's.
    kestran::give_large_blocks_back_at_once();
    QTemporaryDir settings_home;
    setenv("XDG_CONFIG_HOME", settings_home.path().toUtf8().constData(), 1);
#ifdef KESTRAN_BENCH_WIDGETS
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The browser's sandbox refuses to start as root, and offscreen there is no GPU to draw with.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kestran::prepare_page_drawing();
#endif
    BenchmarkApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
