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

}  // namespace
}  // namespace kestran::test
