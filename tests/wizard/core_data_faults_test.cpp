// The reference dairy farm opened and run in the wizard on a core database a hand edit or an update
// left with a row stored twice. The headless run tool makes the same of it
// (kestran_bench_run_test).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "core_changes.h"
#include "guarded_command.h"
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

// The program stays open while the core changes under it: a farm run in the wizard, then the
// dairy cows' row of Components stored again otherwise by an administrator, another program or
// an update; the next run in the same program refuses the core as a program started afresh
// would, naming the table and the key, rather than trusting the check of the core before.
TEST(CoreDataFaults, ACoreChangedAfterARunIsCheckedAgainByTheNext) {
    test::RecordingProgress progress;
    SettingsStore settings;
    const test::RepeatedCoreRow& components = test::kDairyFarmRepeatedRows[0];
    for (const test::CoreChange& change : test::kCoreChanges) {
        SCOPED_TRACE(change.name);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        ProgramState state = test::shipped_run_state(dir);
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.core_db_path = test::copy_of_shipped_core_db(dir).path();
        state.current_assessment_path = test::save_dairy_farm(dir);
        const auto run = [&](ScriptedDialogService& said) {
            test::PageReport report;
            WizardSession wizard{state, said, progress, settings, &report};
            EXPECT_TRUE(wizard.form_load());
            wizard.Start();
            wizard.closed();
            return report.shown;
        };
        {
            ScriptedDialogService said;
            EXPECT_EQ(run(said), 1);
            EXPECT_TRUE(said.asked().empty());
            EXPECT_NEAR(state.current_total_emissions, 429.3810226, 1e-7);
        }
        change.apply(state.core_db_path,
                     QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM [Components] "
                                    "WHERE %1; UPDATE copied SET %2; INSERT INTO [Components] "
                                    "SELECT * FROM copied; DROP TABLE copied")
                         .arg(QLatin1String(components.row), QLatin1String(components.otherwise)));
        state.current_total_emissions = -99;
        ScriptedDialogService said;
        said.answer_msgbox(msgbox::OK);
        EXPECT_EQ(run(said), 0);
        ASSERT_EQ(said.asked().size(), 1u);
        EXPECT_TRUE(said.asked()[0].prompt.contains(test::differing_rows_named(components)))
            << said.asked()[0].prompt.toStdString();
        EXPECT_EQ(state.current_total_emissions, -99);
    }
}

}  // namespace
}  // namespace kestran
