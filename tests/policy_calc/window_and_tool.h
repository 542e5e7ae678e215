// The worked project over tests/fixtures/policy_calc_fixture.sql opened, as a user opens it, in
// the policy window (File, Open on the window's model with its own calculation, then the total
// results) and in the headless run tool, for the tests that compare what both make of one file.
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "../policy/policy_test_files.h"
#include "../policy/policy_window_fakes.h"
#include "../reports/report_test_pages.h"
#include "bench_tool_run.h"
#include "core_test_db.h"
#include "dialog_service.h"
#include "policy_central_model.h"
#include "policy_window_calculation.h"
#include "qt_print.h"
#include "run_progress.h"
#include "settings_store.h"

namespace kestran::test {

// The scenarios' saved results, as the wizard saves them with each scenario: the totals of the
// worked figures, so that the comparison finds both components changed and builds the grid the
// worked project stores.
inline const QString kSavedResults = QStringLiteral(
    "INSERT INTO [XSave Results Data Baseline] VALUES (6, 1, 0, '12'), (6, 1, 6, '292.5'),"
    " (6, 2, 0, '24'), (6, 2, 6, '29.03');"
    "INSERT INTO [XSave Results Data Future] VALUES (6, 1, 0, '12'), (6, 1, 6, '239.85'),"
    " (6, 2, 0, '24'), (6, 2, 6, '23.23');");

// What the window and the tool made of one file.
struct Outcome {
    QStringList messages;  // the window's messages
    QString results_page;  // the window's total results page, when it was shown
    // Each results page (R1 to R5) as it stood when the window was asked to print it.
    QStringList printed_pages;
    QStringList window_totals;
    ToolRun tool;
};

// Baseline, Future and Change of a total grid, their first five cells space-separated.
inline QStringList total_rows(const Grid& grid) {
    QStringList rows;
    for (int r = 1; r <= 3 && r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c <= 4; ++c) cells << grid.TextMatrix(r, c);
        rows << cells.join(u' ');
    }
    return rows;
}

inline QStringList tool_total_rows(const ToolRun& run) {
    QStringList rows;
    for (int r = 1; r <= 3 && r < run.output.size(); ++r)
        rows << run.output[r].split(u'\t').mid(0, 5).join(u' ');
    return rows;
}

// The worked project's totals, as the window and the tool show them: 11.7 t CH4 at 25 is 292.5
// and 0.0974 t N2O at 298 is 29.03, 321.53 t CO2e, against the future's 263.08.
inline const QStringList kWorkedTotals{"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0.08 263.08",
                                       "Change 0 -2.11 -0.02 -58.46"};

// A file both refuse in the same words `said`: the window shows no totals, the tool no output.
inline void expect_refused_alike(const Outcome& outcome, const QString& said) {
    EXPECT_TRUE(outcome.messages.contains(said)) << outcome.messages.join(u'\n').toStdString();
    EXPECT_TRUE(outcome.window_totals.isEmpty());
    EXPECT_EQ(outcome.tool.exit_code, 1);
    EXPECT_TRUE(outcome.tool.output.isEmpty());
    EXPECT_TRUE(outcome.tool.errors.contains(said)) << outcome.tool.errors.toStdString();
}

class WindowAndToolTest : public ::testing::Test {
  protected:
    WindowAndToolTest() : core(QStringLiteral("policy_calc_fixture.sql")) {
        state = state_on(core);
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        state.decimal_separator = QStringLiteral(".");
        state.documents_folder = core.file_path(QStringLiteral("docs"));
    }

    QString project_with(const QString& name, const QString& sql) const {
        const QString path = core.file_path(name);
        QFile::remove(path);
        make_policy_project(path, QStringLiteral("policy_calc_project.sql"), sql);
        return path;
    }

    // The window opens `path`, takes `then` as a user would, and, when it opened, shows the total
    // results; then the tool runs it on the window's core database, in `tool_environment`. The window's first question, if it
    // asks one, is answered `first_answer`, and the next ten OK.
    struct Window {
        PolicyCentralModel& model;
        ScriptedDialogService& dialogs;
        RecordingPolicyView& view;
        const PageFolder& folder;
    };
    using WindowSteps = std::function<void(Window&)>;
    Outcome open_in_both(const QString& path, int first_answer = msgbox::OK,
                         const WindowSteps& then = {},
                         const QProcessEnvironment& tool_environment = {}) {
        Outcome outcome;
        ScriptedDialogService dialogs;
        dialogs.answer_msgbox(first_answer);
        for (int i = 0; i < 10; ++i) dialogs.answer_msgbox(msgbox::OK);
        SettingsStore settings;
        PageFolder folder;
        RecordingPolicyView view;
        SilentProgress progress;
        PolicyWindowCalculation calculation{
            state, dialogs, settings, progress, folder.dir.path(), view, fixed_stamp()};
        PolicyOpeners openers;
        state.policy_project_path.clear();
        {
            PolicyCentralModel model(PolicyCentralParts{state, dialogs, settings, calculation,
                                                        openers, folder.dir.path(), fixed_stamp()},
                                     view);
            dialogs.answer_file(path);
            model.file_open();
            if (state.policy_project_path == path) {
                if (then) {
                    Window window{model, dialogs, view, folder};
                    then(window);
                }
                model.select_node(QStringLiteral("R1"));
                outcome.window_totals = total_rows(model.project.PolicyRep1Grid);
                outcome.results_page = folder.read(QStringLiteral("results.htm"));
                for (const char* node : {"R1", "R2", "R3", "R4", "R5"}) {
                    model.select_node(QString::fromLatin1(node));
                    model.print(PrintCommand::Print);
                    if (view.shown.value(view.shown.size() - 1) == u"1 results.htm" &&
                        view.printed.value(view.printed.size() - 1) == u"1 0")
                        outcome.printed_pages << folder.read(QStringLiteral("results.htm"));
                }
            }
        }
        for (const auto& a : dialogs.asked())
            if (a.kind == u"MsgBox") outcome.messages << a.prompt;
        outcome.tool = run_bench_tool(QString(),
                                      {QStringLiteral("--core"), state.core_db_path,
                                       QStringLiteral("--policy"), path},
                                      tool_environment);
        return outcome;
    }

    TempCoreDatabase core;
    ProgramState state;
};

}  // namespace kestran::test
