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
#include "file_bytes.h"
#include "left_out_notice.h"
#include "missing_factor_rows_cases.h"
#include "odd_item_codes.h"
#include "policy_run.h"
#include "policy_window_calculation.h"
#include "project_file_load.h"
#include "run_progress.h"
#include "scenario_reading.h"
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
        saved = read_all(path);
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
    QByteArray saved;  // the project file as made, before it is opened
};

// The total grid's rows as the results page shows them: Baseline, Future, Change, up to the
// carbon dioxide equivalent or, with `last_column` 7, the sequestration and other impacts too.
QStringList total_rows(const PolicyProject& project, int last_column = 4) {
    QStringList rows;
    for (int r = 1; r <= 3; ++r) {
        QStringList cells;
        for (int c = 0; c <= last_column; ++c) cells << project.PolicyRep1Grid.TextMatrix(r, c);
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
        {"as saved",
         "",
         {"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0.08 263.08", "Change 0 -2.11 -0.02 -58.46"},
         QString()},
        {"baseline S99",
         "UPDATE [XSave Items Baseline] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         QStringLiteral("Baseline scenario: ") + lacking},
        {"baseline without a code",
         "UPDATE [XSave Items Baseline] SET [Numbers] = NULL WHERE [Numbers] = 'S12';",
         {"Baseline 0 0 0.1 29.03", "Future 0 9.59 0.08 263.08", "Change 0 9.59 -0.02 234.04"},
         QStringLiteral("Baseline scenario: ") + no_code},
        {"future S99",
         "UPDATE [XSave Items Future] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12';",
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
        EXPECT_EQ(said, QStringList{QStringLiteral("These items of the scenarios could not be "
                                                   "used and were left out:\n\n") +
                                    c.said});
    }
}

// The worked project on a core whose enteric fermentation is labelled first level is read as
// the sub-component the structure lists it as, as the wizard that made the scenarios offered
// it: the worked figures, nothing said. Listed under no component, it is named in both
// scenarios and left out of both, as the headless tool does (kestran_bench_run_test).
TEST_F(ItemsNotInCoreTest, AScenariosComponentIsReadAtTheLevelTheStructureListsIt) {
    const QString nowhere = QStringLiteral(
        "the ticked code \"S12\" is a sub-component code, but the core database's structure "
        "lists component 12 under no component; it is not used");
    const struct {
        const char* core_change;
        QStringList totals;
        QStringList said;
    } cases[] = {
        {"UPDATE [Components] SET [Type] = 1 WHERE [Component ID] = 12",
         {"Baseline 0 11.7 0.1 321.53", "Future 0 9.59 0.08 263.08", "Change 0 -2.11 -0.02 -58.46"},
         {}},
        {"DELETE FROM [Component Structure] WHERE [Child ID] = 12",
         {"Baseline 0 0 0.1 29.03", "Future 0 0 0.08 23.23", "Change 0 0 -0.02 -5.81"},
         {QStringLiteral("Baseline scenario: ") + nowhere,
          QStringLiteral("Future scenario: ") + nowhere}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.core_change);
        const TempCoreDatabase changed(QStringLiteral("policy_calc_fixture.sql"));
        changed.exec(QString::fromLatin1(c.core_change));
        state.core_db_path = changed.path();
        dialogs = ScriptedDialogService();
        if (!c.said.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
        open_and_calculate(QString());
        EXPECT_EQ(total_rows(project), c.totals);
        const QStringList said = messages(QStringLiteral("Missing data"));
        EXPECT_EQ(said, c.said.isEmpty()
                            ? QStringList()
                            : QStringList{QStringLiteral("These items of the scenarios could not "
                                                         "be used and were left out:\n\n") +
                                          c.said.join(u'\n')});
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
                  (QStringList{QStringLiteral("These items of the scenarios could not be used "
                                              "and were left out:\n\nBaseline scenario: ") +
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
// 0.0819 = 9.594 t CH4, 239.85 t CO2e. The ammonia score is -3.57 in each circumstance, 2:-7.14
// in each scenario.
// A missing Sequestration or Other impacts row counts its factor as 0, so the calculation keeps
// its figure, 0, and is named with the circumstances it was counted as 0 in: the ammonia score
// without its row gives 2:0 (the calculation takes no quantity, so none of them gives it one);
// a soil carbon calculation of 0.002 t CO2e a kg N gives 10000 x 0.002 = 20 and 8000 x 0.002 =
// 16 t with its row, 0 without it (the first circumstance giving N). The gases stay as worked.
TEST_F(ItemsNotInCoreTest, ACalculationWithoutItsFactorRowIsNamedWithItsKeyAndCircumstances) {
    core.exec(QLatin1String(kFertiliserKeyedOnNRate));
    const QString core_as_set = core.file_path(QStringLiteral("core_as_set.mdb"));
    ASSERT_TRUE(QFile::copy(core.path(), core_as_set));
    const struct {
        const char* label;
        QString core_change;
        const char* change;
        QStringList totals;
        const char* named;    // nullptr: nothing is named
        const char* on_page;  // what the results page says of it
    } cases[] = {
        {"no N rate",
         {},
         "",
         {"Baseline 0 11.7 0 292.5 0 0 2:-7.14", "Future 0 9.59 0 239.85 0 0 2:-7.14",
          "Change 0 -2.11 0 -52.65 0 0 2:0"},
         kNoNitrousOxideRow,
         "left out in 2 of 2 circumstances"},
        {"the N rate ticked",
         {},
         kNRateTicked,
         {"Baseline 0 11.7 0.1 321.53 0 0 2:-7.14", "Future 0 9.59 0.08 263.08 0 0 2:-7.14",
          "Change 0 -2.11 -0.02 -58.46 0 0 2:0"},
         nullptr,
         ""},
        {"the ammonia score's row missing",
         QLatin1String(kNoAmmoniaScoreRow),
         kNRateTicked,
         {"Baseline 0 11.7 0.1 321.53 0 0 2:0", "Future 0 9.59 0.08 263.08 0 0 2:0",
          "Change 0 -2.11 -0.02 -58.46 0 0 2:0"},
         kAmmoniaScoreCountedAs0,
         "counted as 0 in 2 of 2 circumstances"},
        {"soil carbon with its row",
         QLatin1String(kSoilCarbon) + QLatin1String(kSoilCarbonRow),
         kNRateTicked,
         {"Baseline 0 11.7 0.1 321.53 20 0 2:-7.14", "Future 0 9.59 0.08 263.08 16 0 2:-7.14",
          "Change 0 -2.11 -0.02 -58.46 -4 0 2:0"},
         nullptr,
         ""},
        {"soil carbon without its row",
         QLatin1String(kSoilCarbon),
         kNRateTicked,
         {"Baseline 0 11.7 0.1 321.53 0 0 2:-7.14", "Future 0 9.59 0.08 263.08 0 0 2:-7.14",
          "Change 0 -2.11 -0.02 -58.46 0 0 2:0"},
         kSoilCarbonCountedAs0,
         "counted as 0 in 2 of 2 circumstances"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(QFile::remove(core.path()));
        ASSERT_TRUE(QFile::copy(core_as_set, core.path()));
        core.exec(c.core_change);
        state = state_on(core);
        state.ch4_gwp = 25;
        state.n2o_gwp = 298;
        dialogs = ScriptedDialogService();
        if (c.named) dialogs.answer_msgbox(msgbox::OK);
        open_and_calculate(QString::fromLatin1(c.change));
        EXPECT_EQ(total_rows(project, 7), c.totals);
        EXPECT_EQ(messages(QStringLiteral("Missing data")),
                  c.named ? QStringList{left_out_notice({QString::fromUtf8(c.named)}).text()}
                          : QStringList{});
        const QString page = folder.read(QStringLiteral("results.htm"));
        EXPECT_EQ(page.contains(QStringLiteral(" of 2 circumstances")), c.named != nullptr)
            << page.toStdString();
        if (c.named) {
            EXPECT_TRUE(page.contains(QLatin1String(c.on_page))) << page.toStdString();
        }
        EXPECT_EQ(read_all(core.file_path(QStringLiteral("worked.kpp"))), saved);
    }
}

}  // namespace
}  // namespace kestran::test
