// Shows the policy window on the benchmarks' large project (35,000 circumstances, a data grid of
// 35,000 rows) and walks it, to look at by hand under a display: every few seconds one step
// (Data, Enter in a data cell, Project, Calc from the Project page, By Circumstances, the next
// rows, Data, Calc from the Data page), each printed with the time it took.
//   policy_window_preview PROGRAM_FOLDER [SECONDS_PER_STEP]
// PROGRAM_FOLDER holds the pages' graphics/ (a build's program/ folder).
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "dialog_service.h"
#include "held_keys.h"
#include "policy_bench_project.h"
#include "policy_central.h"
#include "policy_window_calculation.h"
#include "question_guard.h"
#include "settings_store.h"

int main(int argc, char** argv) {
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    kestran::keep_held_keys_where_pressed();
    kestran::guard_questions();
    if (argc < 2) {
        std::fprintf(stderr, "policy_window_preview PROGRAM_FOLDER [SECONDS_PER_STEP]\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const int step_ms = argc > 2 ? std::atoi(argv[2]) * 1000 : 8000;
    using namespace kestran;
    GeneratedPolicyProject generated;
    build_policy_bench_project(generated);
    ScriptedDialogService dialogs;
    SettingsStore settings;
    PolicyCentral window(PolicyCentralSetup{
        generated.state, dialogs, settings, PolicyOpeners{}, folder,
        [&](PolicyPageView& view, RunProgress& progress) {
            return std::make_unique<PolicyWindowCalculation>(generated.state, dialogs, settings,
                                                             progress, folder, view);
        }});
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.show();
    PolicyCentralModel& model = window.model();
    generated.state.policy_project_path = QDir(folder).filePath(QStringLiteral("large.kpp"));
    model.project = generated.project;
    model.project.recalc_needed = 1;
    ++model.window.tree_expansions;
    model.select_node(QStringLiteral("P1"));
    const int col = model.project.FixedModsData.Cols() - 1;
    const std::vector<std::pair<const char*, std::function<void()>>> steps{
        {"Data", [&] { model.select_node(QStringLiteral("D1")); }},
        {"Enter in a data cell",
         [&] {
             model.cell_edited(1, col, QStringLiteral("12.5"));
             model.editor_closed(1, col, QStringLiteral("12.5"));
         }},
        {"Project", [&] { model.select_node(QStringLiteral("P1")); }},
        {"Calc from the Project page", [&] { model.toolbar_click(QStringLiteral("Calc")); }},
        {"By Circumstances", [&] { model.select_node(QStringLiteral("R3")); }},
        {"Next rows", [&] { model.link_clicked(QStringLiteral("function.xx7")); }},
        {"Project with results", [&] { model.select_node(QStringLiteral("P1")); }},
        {"Data", [&] { model.select_node(QStringLiteral("D1")); }},
        {"Enter in a data cell",
         [&] {
             model.cell_edited(2, col, QStringLiteral("7"));
             model.editor_closed(2, col, QStringLiteral("7"));
         }},
        {"Calc from the Data page", [&] { model.toolbar_click(QStringLiteral("Calc")); }},
    };
    QElapsedTimer clock;
    clock.start();
    std::size_t next = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (next == steps.size()) {
            // The walk's edits are not saved: no question on closing.
            model.project.project_modified = 0;
            app.quit();
            return;
        }
        const auto& [name, run] = steps[next++];
        std::printf("%6.1f s  %s ...", clock.elapsed() / 1000.0, name);
        std::fflush(stdout);
        QElapsedTimer took;
        took.start();
        run();
        std::printf(" %lld ms\n", took.elapsed());
        std::fflush(stdout);
    });
    timer.start(step_ms);
    return app.exec();
}
