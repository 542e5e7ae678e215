#include "assess_hub.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <cmath>

#include "core_changes.h"
#include "database.h"
#include "file_bytes.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "no_data.h"
#include "number_text.h"
#include "processing_time_estimate.h"
#include "qt_print.h"
#include "quick_mitigation_grid.h"
#include "recording_progress.h"
#include "results_test_run.h"
#include "selection_builder.h"
#include "settings_keys.h"
#include "unwritable_settings.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// Every row of the workspace's tables, as text, in stored order.
QStringList workspace_rows(const QString& path) {
    Database db = Database::open(path);
    QStringList rows;
    for (const TableDef& table : workspace_tables())
        for (Recordset rs = db.OpenRecordset(Select(table.name)); !rs.Eof(); rs.MoveNext()) {
            QStringList cells{table.name};
            for (const FieldDef& field : table.fields) cells << rs.text(field.name);
            rows << cells.join(QLatin1Char('|'));
        }
    return rows;
}

class AssessHub : public testing::Test {
  protected:
    void SetUp() override {
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("KESTRAN"),
                  settings::kMainApp)
            .clear();
        t.wizard.check7 = 1;
    }
    // Dairy cows on the fixture: 100 cows and 1000 litres of milk, no classes chosen.
    void dairy_cows() {
        test::tick_sub_component(t.wizard, 1, 5);
        test::set_quantity(t.wizard, t.state, 1, 100);
        test::set_quantity(t.wizard, t.state, 2, 1000);
    }
    // A run on the hedgerows sub-component alone, whose one calculation row is suspended.
    bool assess_hedgerows_only() {
        InMemorySelection hedgerows_only;
        test::tick_sub_component(hedgerows_only, 2, 9);
        AssessmentRun run{t.state,   t.ctx,      hedgerows_only, t.progress,
                          t.dialogs, t.settings, nullptr,        {}};
        return assess_hub(run);
    }
    QString stored(const settings::Key& key) {
        return t.settings.GetSetting(settings::kMainApp, settings::kSettings, key.name,
                                     QStringLiteral("<absent>"));
    }
    test::ResultsRun t;
};

TEST_F(AssessHub, EmissionsPerOutputShareEachComponentAmongItsPositiveQuantities) {
    dairy_cows();
    ASSERT_TRUE(assess_hub(t.run));
    // Dairy cows: 100 x 0.12 CH4 x 25 + 100 x 0.001 N2O x 298 = 300 + 29.8 = 329.8 t CO2e, split
    // over its two quantities above 0: 164.9 each.
    const Grid& out = t.ctx.output.OutputGrid;
    ASSERT_EQ(out.Rows(), 3);
    const QStringList cows{
        out.TextMatrix(1, OutputCol::Output), out.TextMatrix(1, OutputCol::Quantity),
        out.TextMatrix(1, OutputCol::Emissions), out.TextMatrix(1, OutputCol::Sequestration)};
    EXPECT_EQ(cows, (QStringList{"Cows", "100 head", "1.649 tCO2e per head",
                                 "0 tCO2 per head"}));  // 164.9/100
    EXPECT_EQ(out.TextMatrix(2, OutputCol::Emissions),
              "0.165 tCO2e per litre");  // 164.9/1000 = 0.1649
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 329.8);
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(2, ParentCol::Name), "Total");
}

// A figure per unit of a large output is small, not nothing: 164.9 t CO2e over 500,000 litres
// of milk is 0.0003298 t per litre, which three decimals would show as 0.
TEST_F(AssessHub, EmissionsPerOutputShowSmallFiguresWithThreeDigits) {
    dairy_cows();
    test::set_quantity(t.wizard, t.state, 2, 500000);
    ASSERT_TRUE(assess_hub(t.run));
    const Grid& out = t.ctx.output.OutputGrid;
    ASSERT_EQ(out.Rows(), 3);
    EXPECT_EQ(out.TextMatrix(2, OutputCol::Emissions), "0.00033 tCO2e per litre");
    EXPECT_EQ(out.TextMatrix(2, OutputCol::Sequestration), "0 tCO2 per litre");
    EXPECT_EQ(out.TextMatrix(1, OutputCol::Emissions), "1.649 tCO2e per head");
}

TEST_F(AssessHub, RunOptionsAreSavedAndARunWithoutMitigationLeavesTheEstimateBasisAlone) {
    t.settings.SaveSetting(settings::kMainApp, settings::kSettings,
                           settings::kProcessingSecondsPerCalc.name, QStringLiteral("0.25"));
    t.wizard.check1 = 1;
    dairy_cows();
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(stored(settings::kNoMitigation), "1");
    EXPECT_EQ(stored(settings::kAutoRemoveZeroComp), "1");
    EXPECT_EQ(stored(settings::kProcessingSecondsPerCalc), "0.25");
    EXPECT_EQ(t.state.calc_count, 0);
    EXPECT_FALSE(t.state.processing_time_text.isEmpty());
    EXPECT_EQ(t.ctx.run_kind, 0);
}

// Run options the settings file does not take are told once; the run takes them as ticked, and
// then the program's options are the file's again, as Settings shows them.
TEST_F(AssessHub, RunOptionsTheSettingsFileDoesNotTakeServeThisRunOnly) {
    test::BlockedMainSettings blocked(
        t.settings, t.dialogs,
        {{settings::kSettings, settings::kNoMitigation.name, "0"},
         {settings::kSettings, settings::kAutoRemoveZeroComp.name, "0"}});
    ASSERT_TRUE(blocked.ready());
    t.wizard.check1 = 1;
    dairy_cows();
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.state.calc_count, 0);
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    EXPECT_EQ(t.state.no_mitigation, 0);
    EXPECT_EQ(t.state.auto_remove_zero_comp, 0);
}

// Grassland on rotational grazing whose sequestration row under -40- has no quality figure:
// its calculations show 2, 2 (carried), 1, 1 (carried) and 1, so the component's quality is
// 7/5 = 1.4, not the 4/3 of the three rows with a figure of their own.
TEST_F(AssessHub, AComponentsQualityAveragesTheQualityEachCalculationShows) {
    t.core_db.exec(
        QStringLiteral("UPDATE [Sequestration] SET [Quality] = NULL WHERE [Component ID] = 7 AND "
                       "[Modifiers] = '-40-'"));
    test::tick_sub_component(t.wizard, 1, 7);
    test::add_modifier(t.wizard, 4, {40, 41, 42}, {40});
    test::set_quantity(t.wizard, t.state, 8, 10);
    test::set_quantity(t.wizard, t.state, 45, 40);
    ASSERT_TRUE(assess_hub(t.run));
    ASSERT_EQ(t.ctx.calc.FarmCalsGrid.Rows(), 6);
    EXPECT_EQ(t.ctx.comp.CompGridDisplay.TextMatrix(1, ResultCol::DataQuality), "1.4");
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(1, ParentCol::DataQuality), "1");
}

TEST_F(AssessHub, AGreyRunOptionKeepsItsFormerValue) {
    t.state.auto_remove_zero_comp = 1;
    t.wizard.check1 = 2;
    dairy_cows();
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.state.auto_remove_zero_comp, 1);
    EXPECT_EQ(stored(settings::kAutoRemoveZeroComp), "1");
}

TEST_F(AssessHub, AFarmWithoutAnyCalculationRowCannotProceedAndKeepsThePreviousResults) {
    dairy_cows();
    ASSERT_TRUE(assess_hub(t.run));
    const Grid parents = t.ctx.comp.ParentGridDisplay;

    t.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(assess_hedgerows_only());
    ASSERT_EQ(t.dialogs.asked().size(), 1u);
    EXPECT_EQ(t.dialogs.asked()[0].title, "Cannot proceed");
    ASSERT_EQ(t.ctx.comp.ParentGridDisplay.Rows(), parents.Rows());
    for (int r = 0; r < parents.Rows(); ++r)
        EXPECT_EQ(t.ctx.comp.ParentGridDisplay.TextMatrix(r, ParentCol::CO2e),
                  parents.TextMatrix(r, ParentCol::CO2e));
}

// The stop says what was left out, so the user knows which data to look at.
TEST_F(AssessHub, ARunThatCannotProceedNamesTheCalculationsItLeftOut) {
    t.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (91, 9, 0, 1, 0, '~1~*MJ', 'Hedge by mistake', 0, 6)"));
    t.dialogs.answer_msgbox(msgbox::OK);
    t.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(assess_hedgerows_only());
    ASSERT_EQ(t.dialogs.asked().size(), 2u);
    EXPECT_EQ(t.dialogs.asked()[0].title, "Cannot proceed");
    EXPECT_EQ(t.dialogs.asked()[1].title, "Missing data");
    EXPECT_TRUE(t.dialogs.asked()[1].prompt.contains(QStringLiteral("calculation 91")));
}

TEST_F(AssessHub, CalculationsThatCannotBeEvaluatedAreNamedOnceAfterTheRun) {
    t.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (90, 5, 0, 1, 0, '~1~*MJ', 'Energy by mistake', 0, 6)"));
    dairy_cows();
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    ASSERT_EQ(t.dialogs.asked().size(), 1u);
    EXPECT_EQ(t.dialogs.asked()[0].title, "Missing data");
    EXPECT_TRUE(t.dialogs.asked()[0].prompt.contains(QStringLiteral("Dairy cows, calculation 90")));
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 329.8);
}

TEST_F(AssessHub, ASubComponentUnderTwoParentsIsCalculatedForEach) {
    test::tick_sub_component(t.wizard, 1, 7);
    test::tick_sub_component(t.wizard, 2, 7);
    test::add_modifier(t.wizard, 4, {40, 41, 42}, {40});
    test::set_quantity(t.wizard, t.state, 8, 10);
    test::set_quantity(t.wizard, t.state, 45, 0);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.ctx.comp.CompGridID.Rows(), 2);         // one component row
    EXPECT_EQ(t.ctx.comp.ParentGridDisplay.Rows(), 4);  // two parents and the total
    EXPECT_EQ(t.ctx.components.List8.ListCount(), 2);   // the parents' IDs
}

TEST_F(AssessHub, ARunThatFailsHalfWayKeepsThePreviousResultsAndLeavesNothingDangling) {
    t.core_db.exec(QStringLiteral(
        "INSERT INTO [Calculations] VALUES (90, 5, 0, 1, 0, '~1~*MJ', 'Energy by mistake', 0, 6)"));
    dairy_cows();
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    const Grid components = t.ctx.comp.CompGridDisplay;
    const Grid parents = t.ctx.comp.ParentGridDisplay;
    const Grid outputs = t.ctx.output.OutputGrid;
    RunCoreData* const held = t.run.core;

    // A damaged workspace: the run cannot use it.
    const QString workspace = t.state.workspace_db_path;
    ASSERT_TRUE(QFile::remove(workspace));
    {
        QFile damaged(workspace);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(QByteArray(4096, 'x'));
    }
    test::set_quantity(t.wizard, t.state, 1, 200);
    t.ctx.run_kind = 2;
    t.dialogs.answer_msgbox(msgbox::OK);
    t.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(assess_hub(t.run));
    // The damaged workspace is refused when the run opens it, before anything is calculated.
    ASSERT_EQ(t.dialogs.asked().size(), 2u);
    EXPECT_EQ(t.dialogs.asked()[1].title, "Calculation failed");
    EXPECT_EQ(t.run.core, held);
    EXPECT_EQ(t.ctx.run_kind, 0);
    for (const auto& [now, before] : {std::pair{&t.ctx.comp.CompGridDisplay, &components},
                                      std::pair{&t.ctx.comp.ParentGridDisplay, &parents},
                                      std::pair{&t.ctx.output.OutputGrid, &outputs}}) {
        ASSERT_EQ(now->Rows(), before->Rows());
        for (int r = 0; r < before->Rows(); ++r)
            for (int c = 0; c < before->Cols(); ++c)
                EXPECT_EQ(now->TextMatrix(r, c), before->TextMatrix(r, c));
    }

    // The quick-mitigation build and a second run after the failed one work as usual; the
    // quick list has a line only for a component with a chosen class (no additive: the same
    // factors as without one).
    test::add_modifier(t.wizard, 1, {10, 11, 12}, {10});
    build_quick_mitigation_grid(t.run);
    EXPECT_GT(t.ctx.miti.QuickMitGrid.Rows(), 1);
    ASSERT_TRUE(QFile::remove(workspace));
    create_workspace_db(workspace);
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 2 * 329.8);
}

// The automatic save into the open assessment file is refused (the file takes no write; a file
// without write permission is refused the same way before it is opened): the run finishes with
// its results, names the failed save once and leaves the file as it was; the quick-mitigation
// build and the next run go on as usual, and that run saves.
TEST_F(AssessHub, AnAutomaticSaveThatIsRefusedIsNamedOnceAndTheNextRunSaves) {
    const QString file = t.core_db.file_path("farm.kmd");
    create_farm_save_db(file);
    Database::open(file).exec_script(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON [XSave Results] "
                       "BEGIN SELECT RAISE(ABORT, 'read-only'); END;"));
    const QByteArray before = test::read_all(file);
    t.state.current_assessment_path = file;
    dairy_cows();
    RunCoreData* const held = t.run.core;
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    ASSERT_EQ(t.dialogs.asked().size(), 1u);
    const QString& prompt = t.dialogs.asked()[0].prompt;
    EXPECT_TRUE(prompt.startsWith("The file was not saved: ") && prompt.contains("read-only") &&
                prompt.endsWith("\n\nAny earlier version of the file is unchanged."))
        << prompt.toStdString();
    EXPECT_EQ(test::read_all(file), before);
    EXPECT_EQ(t.run.core, held);
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 329.8);
    EXPECT_EQ(t.state.saved_total_emissions, kNoValue);
    const Grid parents = t.ctx.comp.ParentGridDisplay;

    // The quick list has a line only for a component with a chosen class (no additive: the
    // same factors as without one).
    test::add_modifier(t.wizard, 1, {10, 11, 12}, {10});
    build_quick_mitigation_grid(t.run);
    EXPECT_GT(t.ctx.miti.QuickMitGrid.Rows(), 1);
    EXPECT_EQ(t.dialogs.asked().size(), 1u);

    Database::open(file).exec_script(QStringLiteral("DROP TRIGGER refuse;"));
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_EQ(t.dialogs.asked().size(), 1u);
    EXPECT_DOUBLE_EQ(t.state.saved_total_emissions, 329.8);
    EXPECT_EQ(test::row_cells(t.ctx.comp.ParentGridDisplay, 1), test::row_cells(parents, 1));
}

// A write that fails after others of the run have landed (a full disk, a damaged file) takes
// the run's earlier writes back with it: the workspace holds the previous run's rows, row for
// row, never one table of each run.
TEST_F(AssessHub, ARunWhoseWorkspaceWriteFailsHalfWayLeavesTheWorkspaceAsItWas) {
    t.wizard.check7 = 0;  // the mitigation search writes the last two tables
    dairy_cows();
    ASSERT_TRUE(assess_hub(t.run));
    const QString workspace = t.state.workspace_db_path;
    const QStringList before = workspace_rows(workspace);
    for (const QString& table :
         {QStringLiteral("Farm Calcs"), QStringLiteral("Farm Results"),
          QStringLiteral("Miti Calcs"), QStringLiteral("Mitigation Options")})
        ASSERT_FALSE(
            before.filter(QRegularExpression(QStringLiteral("^") + table + "\\|")).isEmpty())
            << table.toStdString();

    test::set_quantity(t.wizard, t.state, 1, 200);
    for (const char* table : {"Farm Results", "Miti Calcs", "Mitigation Options"}) {
        Database::open(workspace).exec_script(
            QStringLiteral("CREATE TRIGGER refuse AFTER INSERT ON [%1] BEGIN "
                           "SELECT RAISE(ABORT, 'no space left'); END;")
                .arg(QString::fromUtf8(table)));
        t.dialogs.answer_msgbox(msgbox::OK);
        t.dialogs.answer_msgbox(msgbox::OK);
        const std::size_t asked = t.dialogs.asked().size();
        EXPECT_FALSE(assess_hub(t.run)) << table;
        ASSERT_GT(t.dialogs.asked().size(), asked) << table;
        EXPECT_EQ(t.dialogs.asked()[asked].title, "Calculation failed") << table;
        EXPECT_TRUE(t.dialogs.asked()[asked].prompt.contains(QStringLiteral("no space left")))
            << t.dialogs.asked()[asked].prompt.toStdString();
        Database::open(workspace).exec_script(QStringLiteral("DROP TRIGGER refuse;"));
        EXPECT_EQ(workspace_rows(workspace), before) << table;
        EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 329.8) << table;
    }

    // Nothing of the failed runs is left open: the next run writes and commits as usual.
    ASSERT_TRUE(assess_hub(t.run));
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 2 * 329.8);
    EXPECT_NE(workspace_rows(workspace), before);
}

// Two figures that each fit but whose sum does not: the second is left out of the totals and
// named in the "Missing data" message, the run ends with finite results, and nothing escapes.
// Each is 100 cows x 9E+305 x (CO2 + 1) with the dairy row's CO2 of 0: CO2 as both runs count it.
TEST_F(AssessHub, AFigureThatWouldMakeATotalOverflowIsLeftOutAndNamed) {
    const QString huge =
        QStringLiteral("~1~*9") + QString(305, QLatin1Char('0')) + QStringLiteral("*(CO2+1)");
    t.core_db.exec(QStringLiteral("INSERT INTO [Calculations] VALUES "
                                  "(90, 5, 0, 1, 0, '%1', 'Huge one', 0, 2), "
                                  "(91, 5, 0, 1, 0, '%1', 'Huge two', 0, 2)")
                       .arg(huge));
    dairy_cows();
    t.dialogs.answer_msgbox(msgbox::OK);
    ASSERT_TRUE(assess_hub(t.run));
    ASSERT_EQ(t.dialogs.asked().size(), 1u);
    EXPECT_EQ(t.dialogs.asked()[0].title, "Missing data");
    EXPECT_TRUE(t.dialogs.asked()[0].prompt.contains(
        QStringLiteral("calculation 91: too large to add to the totals, left out")))
        << t.dialogs.asked()[0].prompt.toStdString();
    EXPECT_TRUE(std::isfinite(t.state.current_total_emissions));
    EXPECT_DOUBLE_EQ(t.state.current_total_emissions, 329.8 + 9e307);
    for (const Grid* grid : {&t.ctx.comp.CompGridDisplay, &t.ctx.comp.ParentGridDisplay})
        for (int r = 1; r < grid->Rows(); ++r)
            for (int c = 2; c < 8; ++c)
                EXPECT_TRUE(grid->TextMatrix(r, c).isEmpty() ||
                            parse_number(grid->TextMatrix(r, c), QLatin1Char('.')).has_value())
                    << r << "," << c << ": " << grid->TextMatrix(r, c).toStdString();
}

// The wait pointer is up from the start of a run to its end, the form repainted when the farm
// and the mitigation search are done; a run that cannot proceed restores it too.
TEST_F(AssessHub, ShowsTheWaitPointerForTheWholeRun) {
    test::RecordingProgress progress;
    AssessmentRun run{t.state, t.ctx, t.wizard, progress, t.dialogs, t.settings, t.core.get(), {}};
    t.wizard.check7 = 0;
    dairy_cows();
    ASSERT_TRUE(assess_hub(run));
    EXPECT_EQ(progress.calls, QStringList({"busy", "repaint", "repaint", "normal"}));

    progress.calls.clear();
    t.wizard.check7 = 1;
    t.wizard.tree2.Clear();
    t.dialogs.answer_msgbox(msgbox::OK);
    EXPECT_FALSE(assess_hub(run));
    EXPECT_EQ(progress.calls, QStringList({"busy", "repaint", "normal"}));

    progress.calls.clear();
    estimate_mitigation_calcs(run);
    EXPECT_EQ(progress.calls, QStringList({"busy", "normal"}));
}

// The run the tool and the window share works the core's identity and its check of rows stored
// twice once for the core as it stands, and again after each way the core changes between two
// runs: a factor changed gives the figure and the identity of the core now, and a component
// stored again otherwise is refused as the run refuses it on a core read afresh, the results
// before it kept. Dairy cows, 100
// at 0.12 t CH4 and 0.001 t N2O each: 100 x 0.12 x 25 + 100 x 0.001 x 298 = 300 + 29.8 = 329.8;
// at 0.24 t CH4: 600 + 29.8 = 629.8.
TEST_F(AssessHub, ACoreChangedBetweenRunsIsReadAgainHoweverItChanged) {
    dairy_cows();
    const QString shipped = t.state.core_db_path;
    for (const test::CoreChange& change : test::kCoreChanges) {
        SCOPED_TRACE(change.name);
        const QString core = t.core_db.file_path(QStringLiteral("changed.mdb"));
        QFile::remove(core);
        ASSERT_TRUE(QFile::copy(shipped, core));
        QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
        t.state.core_db_path = core;

        ASSERT_TRUE(assess_hub(t.run));
        EXPECT_NEAR(t.state.current_total_emissions, 329.8, 1e-9);
        const QString first = t.ctx.core_data;
        ASSERT_TRUE(assess_hub(t.run));
        EXPECT_EQ(t.ctx.core_data, first);

        change.apply(core, QStringLiteral("UPDATE [Emissions] SET [CH4] = 0.24 WHERE "
                                          "[Component ID] = 5 AND [Modifiers] = ''"));
        ASSERT_TRUE(assess_hub(t.run));
        EXPECT_NEAR(t.state.current_total_emissions, 629.8, 1e-9);
        EXPECT_NE(t.ctx.core_data, first);

        change.apply(core, QStringLiteral("INSERT INTO [Components] VALUES "
                                          "(5, 'Dairy cows again', 1, 2, 0)"));
        t.dialogs.answer_msgbox(msgbox::OK);
        EXPECT_FALSE(assess_hub(t.run));
        EXPECT_TRUE(t.dialogs.asked().back().prompt.contains(
            "two different rows of the table \"Components\" for Component ID 5"))
            << t.dialogs.asked().back().prompt.toStdString();
        EXPECT_NEAR(t.state.current_total_emissions, 629.8, 1e-9) << "the results before kept";
        t.state.core_db_path = shipped;
    }
}

}  // namespace
}  // namespace kestran
