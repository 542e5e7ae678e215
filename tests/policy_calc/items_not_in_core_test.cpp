// The worked policy project, read as the window reads a project file and its scenarios, with an
// item of a scenario, or a component of the project, that the core database lacks or that has no
// code, as a project saved with another core database (or a core replaced since) holds it: the
// window's calculation, on a click on the results, names it in its "Missing data" message and
// leaves it out of the totals, as the headless run tool does.

#include <gtest/gtest.h>

#include <QFile>

#include "../policy/policy_test_files.h"
#include "../policy/policy_window_fakes.h"
#include "../reports/report_test_pages.h"
#include "core_test_db.h"
#include "dialog_service.h"
#include "left_out_notice.h"
#include "odd_item_codes.h"
#include "project_file_load.h"
#include "scenario_reading.h"
#include "policy_run.h"
#include "policy_window_calculation.h"
#include "run_progress.h"
#include "settings_store.h"

namespace kestran::test {
namespace {

class ItemsNotInCoreTest : public ::testing::Test {
  protected:
    ItemsNotInCoreTest() : core(QStringLiteral("policy_calc_fixture.sql")) {
        state = state_on(core);
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        state.documents_folder = core.file_path(QStringLiteral("docs"));
    }

    // The worked project with `change` run on it, read with its scenarios; then a click on the
    // total results, which calculates. The stored type's handling, which compares the scenarios'
    // saved results (the worked project holds none), is left out: the grids stand as stored.
    void open_and_calculate(const QString& change) {
        const QString path = core.file_path(QStringLiteral("worked.kpp"));
        QFile::remove(path);
        make_policy_project(path, QStringLiteral("policy_calc_project.sql"), change);
        state.policy_project_path = path;
        project = PolicyProject();
        ASSERT_TRUE(load_policy_data_hub(
            project, path, state, dialogs, [](Grid&) {}, [](PolicyProject&) {}));
        ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
        ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
        project.recalc_needed = 1;
        calculation.node_click(project, QStringLiteral("R1"));
    }
    QStringList messages(const QString& title) const {
        QStringList texts;
        for (const auto& a : dialogs.asked())
            if (a.kind == u"MsgBox" && a.title == title) texts << a.prompt;
        return texts;
    }

    TempCoreDatabase core;
    ProgramState state;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    PageFolder folder;
    RecordingPolicyView view;
    SilentProgress progress;
    PolicyWindowCalculation calculation{state, dialogs,      settings, progress, folder.dir.path(),
                                        view,  fixed_stamp()};
    PolicyProject project;
};

// The total grid's rows as the results page shows them: Baseline, Future, Change.
QStringList total_rows(const PolicyProject& project) {
    QStringList rows;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 0; c <= 4; ++c) cells << project.PolicyRep1Grid.TextMatrix(r, c);
        rows << cells.join(u' ');
    }
    return rows;
}

// As worked by hand beside the headless tool's test (AnItemTheCoreLacksIsNamedAndLeftOutOfThe-
// PolicyTotals): the nitrous oxide is 29.0337228 and 23.22697824 t CO2e; without the baseline's
// enteric methane methane changes by the future's 40 x 0.117 + 60 x 0.0819 = 9.594 t (234.04 t
// CO2e), without the future's by -11.7 t (-298.31), without the project's component neither
// scenario has it (-5.81). The project as saved gives the worked figures and says nothing.
TEST_F(ItemsNotInCoreTest, TheCalculationNamesWhatTheCoreLacksAndLeavesItOut) {
    const QString lacking = QStringLiteral(
        "the ticked component code \"S99\" names no component of the core database; it is not "
        "used");
    const QString no_code = QStringLiteral("a ticked item has no code; it is not used");
    const struct {
        const char* label;
        const char* change;
        QStringList totals;
        QString said;  // empty: nothing is said
    } cases[] = {
        {"as saved", "",
         {"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0.08 263.08",
          "Change 0 -2.11 -0.02 -58.46"},
         QString()},
        {"baseline S99",
         "UPDATE [XSave Items Baseline] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         QStringLiteral("Baseline scenario: ") + lacking},
        {"baseline without a code",
         "UPDATE [XSave Items Baseline] SET [Numbers] = NULL WHERE [Numbers] = 'S12';",
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         QStringLiteral("Baseline scenario: ") + no_code},
        {"future S99", "UPDATE [XSave Items Future] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
         {"Baseline 0 11.7 0.1 321.53", "Future 0 0 0.08 23.23", "Change 0 -11.7 -0.02 -298.31"},
         QStringLiteral("Future scenario: ") + lacking},
        {"project component without a code",
         "UPDATE [Components] SET [Comp ID] = NULL WHERE [Comp ID] = 12;",
         {"Baseline 0 0 0.1 29.03", "Future 0 0 0.08 23.23", "Change 0 0 -0.02 -5.81"},
         QStringLiteral("the project's component \"Dairy cows: enteric fermentation\" names no "
                        "component of the core database (its code is 0); it is not used")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs = ScriptedDialogService();
        if (!c.said.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
        open_and_calculate(QString::fromLatin1(c.change));
        EXPECT_EQ(total_rows(project), c.totals);
        const QStringList said = messages(QStringLiteral("Missing data"));
        if (c.said.isEmpty()) {
            EXPECT_TRUE(said.isEmpty()) << said.join(u'|').toStdString();
            continue;
        }
        EXPECT_EQ(said, QStringList{QStringLiteral("These items are not in the core database and "
                                                   "were left out:\n\n") +
                                    c.said});
    }
}

// A scenario's class code spelt otherwise than the core database's (" N1", "n1") is named and
// not used, as every reader of a farm file takes it: the baseline's cows then have no class, and
// the core has no Emissions row for a key without one, so their methane is left out and named
// too, with the circumstances it is left out in (both; only the first gives cows). The baseline
// keeps its nitrous oxide, 29.03; the change is the future's methane, 234.04 as for S99 above.
// The headless tool names the same (kestran_bench_run_test).
TEST_F(ItemsNotInCoreTest, AClassCodeSpeltOtherwiseIsNamedWithTheCalculationItLeavesOut) {
    for (const char* stored : {" N1", "n1"}) {
        SCOPED_TRACE(stored);
        dialogs = ScriptedDialogService();
        dialogs.answer_msgbox(msgbox::OK);
        dialogs.answer_msgbox(msgbox::OK);
        open_and_calculate(
            QStringLiteral("UPDATE [XSave Items Baseline] SET [Numbers] = '%1' WHERE [Numbers] = "
                           "'N1';")
                .arg(QLatin1String(stored)));
        EXPECT_EQ(total_rows(project),
                  (QStringList{"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08",
                               "Change 0 9.59 -0.02 234.04"}));
        const QString left_out = QStringLiteral(
            "Dairy cows: enteric fermentation, calculation 17: no Emissions row for no modifier "
            "classes, left out in 2 of 2 circumstances (1 with a quantity given for it)");
        EXPECT_EQ(messages(QStringLiteral("Missing data")),
                  (QStringList{QStringLiteral("These items are not in the core database and were "
                                              "left out:\n\nBaseline scenario: ") +
                                   not_written(QString::fromLatin1(stored)),
                               left_out_notice({left_out}).text()}));
    }
}

// A scenario that ticks the nitrification inhibitor (class 10) but no class of the N rate, on a
// core whose fertiliser factor is keyed on both (-10-33-): the key -10- has no Emissions row, so
// the direct nitrous oxide is left out of both scenarios; the run names the calculation, the key
// and the circumstances (both, the first giving N) in its message and on the results page, as the
// farm run names it. With the N rate ticked the worked figures stand: 100 x 0.117 x 25 + 10000 x
// 0.00000974286 x 298 = 292.5 + 29.0337228 = 321.53; without it 292.5 and 40 x 0.117 + 60 x
// 0.0819 = 9.594 t CH4, 239.85 t CO2e.
TEST_F(ItemsNotInCoreTest, ACalculationWithoutItsFactorRowIsNamedWithItsKeyAndCircumstances) {
    core.exec(QStringLiteral(
        "INSERT INTO [Modifiers] VALUES (13, 'Rate of N applied', 2, 2);"
        "INSERT INTO [Modifier Classes] VALUES (33, 'At the recommended rate', 13, 2, '0', '0');"
        "INSERT INTO [Class-Comp-Tab] VALUES (33, 24, 'Emissions');"
        "UPDATE [Emissions] SET [Modifiers] = '-10-33-' WHERE [Component ID] = 24;"));
    state = state_on(core);
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    const QString named = QStringLiteral(
        "Mineral fertiliser N: direct N2O, calculation 23: no Emissions row for the modifier key "
        "\"-10-\", left out in 2 of 2 circumstances (1 with a quantity given for it)");
    const struct {
        const char* label;
        const char* change;
        QStringList totals;
        QStringList said;
    } cases[] = {
        {"no N rate", "",
         {"Baseline 0 11.7 0 292.5", "Future 0 9.59 0 239.85", "Change 0 -2.11 0 -52.65"},
         {left_out_notice({named}).text()}},
        {"the N rate ticked",
         "INSERT INTO [XSave Items Baseline] VALUES ('N33');"
         "INSERT INTO [XSave Items Future] VALUES ('N33');",
         {"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0.08 263.08",
          "Change 0 -2.11 -0.02 -58.46"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        dialogs = ScriptedDialogService();
        for (qsizetype i = 0; i < c.said.size(); ++i) dialogs.answer_msgbox(msgbox::OK);
        open_and_calculate(QString::fromLatin1(c.change));
        EXPECT_EQ(total_rows(project), c.totals);
        EXPECT_EQ(messages(QStringLiteral("Missing data")), c.said);
        const QString page = folder.read(QStringLiteral("results.htm"));
        EXPECT_EQ(page.contains(QStringLiteral("left out in 2 of 2 circumstances")),
                  !c.said.isEmpty())
            << page.toStdString();
    }
}

}  // namespace
}  // namespace kestran::test
