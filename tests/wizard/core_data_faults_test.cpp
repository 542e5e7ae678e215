// The reference dairy farm opened and run in the wizard on a core database a hand edit or an update
// left with a row stored twice. The headless run tool makes the same of it
// (kestran_bench_run_test).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "bench_tool_run.h"
#include "core_changes.h"
#include "cores_copied_in_place.h"
#include "guarded_command.h"
#include "older_core_layouts.h"
#include "page_report.h"
#include "recording_progress.h"
#include "repeated_core_rows.h"
#include "saved_farm_files.h"
#include "shipped_core_db.h"
#include "shipped_run.h"
#include "wizard_session.h"

namespace kestran {
namespace {

// A row the farm reads by key stored again as it stood counts once: the farm gives its
// 429.3810226 without a word (the rows and figures of test::kDairyFarmRepeatedRows). Stored
// otherwise, the wizard stops as it builds step 5's list, before any run, naming the table and
// the key: the totals stay unset.
TEST(CoreDataFaults, ACoreRowStoredTwiceCountsOnceAndOneThatDiffersStopsAtStep5) {
    test::RecordingProgress progress;
    SettingsStore settings;
    for (const test::RepeatedCoreRow& c : test::kDairyFarmRepeatedRows) {
        for (const bool differing : {false, true}) {
            SCOPED_TRACE(test::repeated_row_case(c, differing));
            QTemporaryDir dir;
            ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
            ProgramState state = test::shipped_run_state(dir);
            state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
            state.core_db_path = test::copy_of_shipped_core_db(dir).path();
            test::repeat_core_row(state.core_db_path, c, differing);
            state.current_assessment_path = test::save_dairy_farm(dir);
            ScriptedDialogService said;
            test::PageReport report;
            WizardSession wizard{state, said, progress, settings, &report};
            if (differing) said.answer_msgbox(msgbox::OK);
            ASSERT_TRUE(wizard.form_load());
            wizard.Start();
            if (!differing) {
                EXPECT_TRUE(said.asked().empty());
                EXPECT_EQ(report.shown, 1);
                EXPECT_NEAR(state.current_total_emissions, 429.3810226, 1e-7);
            } else {
                ASSERT_EQ(said.asked().size(), 1u);
                EXPECT_EQ(said.asked()[0].title, kCommandFailedTitle);
                EXPECT_TRUE(said.asked()[0].prompt.contains(test::differing_rows_named(c)))
                    << said.asked()[0].prompt.toStdString();
                EXPECT_EQ(report.shown, 0);
                EXPECT_EQ(state.current_total_emissions, -99);
            }
            wizard.closed();
        }
    }
}

// The reference dairy farm saved in `dir`, run in a wizard opened afresh on the program's one
// state, as the program does at each run while it stays open.
struct WizardRuns {
    QTemporaryDir dir;
    ProgramState state;
    test::RecordingProgress progress;
    SettingsStore settings;

    WizardRuns() {
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        state = test::shipped_run_state(dir);
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.core_db_path = test::copy_of_shipped_core_db(dir).path();
        state.current_assessment_path = test::save_dairy_farm(dir);
    }

    // The number of results pages shown; the totals are the state's.
    int run(ScriptedDialogService& said) {
        state.current_total_emissions = -99;
        test::PageReport report;
        WizardSession wizard{state, said, progress, settings, &report};
        EXPECT_TRUE(wizard.form_load());
        wizard.Start();
        wizard.closed();
        return report.shown;
    }
};

// The program stays open while the core changes under it: a farm run in the wizard, then, by an
// administrator, another program or an update, the dairy cows' row of Components stored again
// otherwise, or the emissions' data quality taken out of the core; the next run in the same
// program refuses the core as a program started afresh would, naming the table and the key, or
// the table and the field, rather than trusting the check of the core before. Before, a core left
// without the emissions' data quality stopped the run with "Item not found in this collection:
// Quality".
TEST(CoreDataFaults, ACoreChangedAfterARunIsCheckedAgainByTheNext) {
    const test::RepeatedCoreRow& components = test::kDairyFarmRepeatedRows[0];
    const test::OlderCoreLayout& older = test::kOlderCoreLayouts[0];
    const struct {
        const char* name;
        QString sql;
        QString refusal;
    } changed[] = {
        {"a differing row",
         QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM [Components] WHERE %1; UPDATE "
                        "copied SET %2; INSERT INTO [Components] SELECT * FROM copied; DROP TABLE "
                        "copied")
             .arg(QLatin1String(components.row), QLatin1String(components.otherwise)),
         test::differing_rows_named(components)},
        {older.name, QString::fromLatin1(older.change), test::older_layout_refusal(older)},
    };
    for (const auto& core : changed) {
        for (const test::CoreChange& change : test::kCoreChanges) {
            SCOPED_TRACE(std::string(core.name) + ", " + change.name);
            WizardRuns wizard;
            {
                ScriptedDialogService said;
                EXPECT_EQ(wizard.run(said), 1);
                EXPECT_TRUE(said.asked().empty());
                EXPECT_NEAR(wizard.state.current_total_emissions, 429.3810226, 1e-7);
            }
            change.apply(wizard.state.core_db_path, core.sql);
            ScriptedDialogService said;
            said.answer_msgbox(msgbox::OK);
            EXPECT_EQ(wizard.run(said), 0);
            ASSERT_EQ(said.asked().size(), 1u);
            EXPECT_TRUE(said.asked()[0].prompt.contains(core.refusal))
                << said.asked()[0].prompt.toStdString();
            EXPECT_EQ(wizard.state.current_total_emissions, -99);
        }
    }
}

// The wizard's trees, step 5's list and the run read nothing of the core beyond its layout
// (`core_layout`): on a core holding its tables and fields alone, every other table and field
// dropped, the reference dairy farm runs without a word and gives its 429.3810226.
TEST(CoreDataFaults, TheWizardReadsNothingOfTheCoreBeyondItsLayout) {
    WizardRuns wizard;
    test::reduce_to_core_layout(wizard.state.core_db_path);
    ScriptedDialogService said;
    EXPECT_EQ(wizard.run(said), 1);
    EXPECT_TRUE(said.asked().empty()) << said.asked()[0].prompt.toStdString();
    EXPECT_NEAR(wizard.state.current_total_emissions, 429.3810226, 1e-7);
}

// The program on the shipped core with the enteric factor set to 0.2 with sqlite3: 100 cows x
// 0.2 x 25 = 500 in place of 292.5, the farm 429.3810226 - 292.5 + 500 = 636.8810226. Another copy
// of the shipped core with one other change laid over it in place, its change count equal: the
// next run reads the copy. At 0.15, 100 x 0.15 x 25 = 375 and 429.3810226 - 292.5 + 375 =
// 511.8810226; the row twice alike is the shipped row counted once, 429.3810226; twice at 0.117
// and 0.2, the run refuses the core, naming the table and the key; at 0.15 again, of the core's
// size with its modification time put back, 511.8810226. Before, each gave 636.8810226 again
// without a word (the last until the file's change time was among its marks).
TEST(CoreDataFaults, ACoreCopiedOverTheOpenOneIsReadAsTheCopy) {
    const double kCopiesTotals[] = {511.8810226, 429.3810226, -99, 511.8810226};
    static_assert(std::size(kCopiesTotals) == std::size(test::kCoresCopiedInPlace));
    for (std::size_t i = 0; i < std::size(test::kCoresCopiedInPlace); ++i) {
        const test::CoreCopiedInPlace& copied = test::kCoresCopiedInPlace[i];
        SCOPED_TRACE(copied.name);
        WizardRuns wizard;
        test::enteric_factor_at_0_2(wizard.state.core_db_path);
        {
            ScriptedDialogService said;
            EXPECT_EQ(wizard.run(said), 1);
            EXPECT_TRUE(said.asked().empty());
            EXPECT_NEAR(wizard.state.current_total_emissions, 636.8810226, 1e-7);
        }
        test::copy_over_in_place(test::shipped_core_db_path(), wizard.state.core_db_path, copied);
        // The first run saved its results with the farm: the next calculates them again (No); a
        // refused core stops before that question.
        ScriptedDialogService said;
        said.answer_msgbox(copied.refused ? msgbox::OK : msgbox::No);
        EXPECT_EQ(wizard.run(said), copied.refused ? 0 : 1);
        EXPECT_NEAR(wizard.state.current_total_emissions, kCopiesTotals[i], 1e-7);
        ASSERT_EQ(said.asked().size(), 1u);
        const QString& asked = said.asked()[0].prompt;
        if (copied.refused)
            EXPECT_TRUE(asked.contains(test::differing_rows_named(test::kEntericRow)))
                << asked.toStdString();
        else
            EXPECT_EQ(said.asked()[0].title, QStringLiteral("Display previous results"));
    }
}

// A "Child ID" of the component structure that the core declares LONG, a type the engine keeps a
// fraction in as written, holding 12.4 beside the dairy cows' enteric fermentation's 12: the
// wizard, as it builds step 5, and the headless run tool refuse the core in the same words,
// naming the table, the value, the field and its row. Before, the check went by the declared type
// and passed the field over, and each reader took 12.4 its own way: the tool gave 1,250.42 at
// status 0, the window 826.29.
TEST(CoreDataFaults, AWholeNumberFieldIsJudgedByWhatItHoldsInTheWizardAndTheToolAlike) {
    WizardRuns wizard;
    const QString& core = wizard.state.core_db_path;
    Database::open(core).exec_script(QStringLiteral(
        "CREATE TABLE rebuilt ([Parent ID] LONG INTEGER, [Child ID] LONG, [Autocheck] LONG "
        "INTEGER);"
        "INSERT INTO rebuilt SELECT * FROM [Component Structure];"
        "INSERT INTO rebuilt SELECT [Parent ID], 12.4, [Autocheck] FROM [Component Structure] "
        "WHERE [Parent ID] = 1 AND [Child ID] = 12;"
        "DROP TABLE [Component Structure];"
        "ALTER TABLE rebuilt RENAME TO [Component Structure];"));
    const int row = Database::open_for_reading(core)
                        .OpenRecordset(Select(QStringLiteral("Component Structure")))
                        .RecordCount();
    const QString refused =
        QStringLiteral(
            "The core database's table \"Component Structure\" holds 12.4 in the field "
            "\"Child ID\" of its row %1, which takes whole numbers only.")
            .arg(row);

    ScriptedDialogService said;
    said.answer_msgbox(msgbox::OK);
    EXPECT_EQ(wizard.run(said), 0);
    ASSERT_EQ(said.asked().size(), 1u);
    EXPECT_TRUE(said.asked()[0].prompt.contains(refused)) << said.asked()[0].prompt.toStdString();
    EXPECT_EQ(wizard.state.current_total_emissions, -99);

    const test::ToolRun tool = test::run_bench_tool(
        wizard.dir.path(), {QStringLiteral("--core"), core, QStringLiteral("--workspace"),
                            wizard.dir.filePath(QStringLiteral("tool workspace.mdb")),
                            wizard.state.current_assessment_path});
    EXPECT_EQ(tool.exit_code, 1);
    EXPECT_TRUE(tool.output.isEmpty()) << tool.output.join(u'|').toStdString();
    EXPECT_TRUE(tool.errors.contains(refused)) << tool.errors.toStdString();
}

}  // namespace
}  // namespace kestran
