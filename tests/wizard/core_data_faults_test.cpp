// The reference dairy farm opened and run in the wizard on a core database a hand edit or an update
// left with a row stored twice. The headless run tool makes the same of it
// (kestran_bench_run_test).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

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

}  // namespace
}  // namespace kestran
