// The reference dairy farm opened and run in the wizard on a core database an administrator or an
// update left otherwise than the runs expect: a component whose only calculation was deleted, and
// a row stored twice. The headless run tool makes the same of it (kestran_bench_run_test).

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "calculation_deleted_in_editor.h"
#include "database.h"
#include "guarded_command.h"
#include "page_escape.h"
#include "page_report.h"
#include "recording_progress.h"
#include "repeated_core_rows.h"
#include "saved_farm_files.h"
#include "shipped_core_db.h"
#include "shipped_run.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using test::PageReport;

class CoreDataFaults : public testing::Test {
  protected:
    CoreDataFaults() {
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
        state.core_db_path = test::copy_of_shipped_core_db(core_dir).path();
        state.current_assessment_path = test::save_dairy_farm(dir);
    }
    // Opens the wizard on the farm as the main window's Run does, and runs it.
    void open_and_run(WizardSession& wizard) {
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
    }

    QTemporaryDir dir;
    QTemporaryDir core_dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
};

// "Enteric methane", the only calculation of the dairy cows' enteric fermentation, deleted in
// Administration > Calculations: the run names the ticked component in its message and above the
// figures of the pages, and totals the rest, housed slurry 73.4526896 + pasture 63.428333 =
// 136.8810226.
TEST_F(CoreDataFaults, AComponentWhoseOnlyCalculationWasDeletedInTheEditorIsNamed) {
    test::delete_calculation_in_editor(state.core_db_path, 12, QStringLiteral("Enteric methane"));
    const QString named = QStringLiteral(
        "Dairy cows: enteric fermentation, calculation none: the core data gives this component "
        "no calculation, so it is left out");
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::OK);  // Missing data
    open_and_run(wizard);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Missing data");
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains(named));
    ASSERT_EQ(report.shown, 1);
    EXPECT_NEAR(state.current_total_emissions, 136.8810226, 1e-7);
    EXPECT_TRUE(report.page("report1.htm").contains(html_escape(named)));
    wizard.closed();
}

// A row the farm reads by key stored again as it stood counts once: the farm gives its
// 429.3810226 without a word (the rows and figures of test::kDairyFarmRepeatedRows). Stored
// otherwise, the wizard stops as it builds step 5's list, before any run, naming the table and
// the key: the totals stay unset.
TEST_F(CoreDataFaults, ACoreRowStoredTwiceCountsOnceAndOneThatDiffersStopsAtStep5) {
    const QString shipped = state.core_db_path;
    const QByteArray core_bytes = [&] {
        QFile f(shipped);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    for (const test::RepeatedCoreRow& c : test::kDairyFarmRepeatedRows) {
        for (const bool differing : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(QLatin1String(c.table), differing ? "differing" : "identical")
                             .toStdString());
            QTemporaryDir own;
            state.core_db_path = own.filePath(QStringLiteral("core.mdb"));
            {
                QFile f(state.core_db_path);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write(core_bytes);
            }
            test::repeat_core_row(state.core_db_path, c, differing);
            // The run saves its results with the farm: each case opens a farm that holds none.
            state.current_assessment_path = test::save_dairy_farm(own);
            state.current_total_emissions = -99;
            ScriptedDialogService said;
            PageReport report;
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
