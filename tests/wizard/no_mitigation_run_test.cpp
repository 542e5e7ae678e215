// A farm run with "Do not calculate any mitigation options", as the user meets it: the report of
// the first run, and the same report shown again from the saved file. No mitigation search has
// run since the wizard opened, so the mitigation pages show their tables' headings alone.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "database.h"
#include "page_report.h"
#include "recording_progress.h"
#include "saved_farm_files.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using test::PageReport;

// The last table of a page: the data table after the pages' keys.
QString last_table(const QString& page) {
    const qsizetype start = page.lastIndexOf(QStringLiteral("<table"));
    return start < 0 ? QString()
                     : page.mid(start, page.indexOf(QStringLiteral("</table>"), start) - start);
}

// What every showing of the report says when no option was calculated: the shorter overview
// title, the enteric methane of 100 cows (100 x 0.117 t CH4 x 25 = 292.5 t CO2e) with the mark
// in use, and on each mitigation page a table of its headings alone.
void expect_pages_without_options(const PageReport& report, const QString& mark) {
    ASSERT_TRUE(report.written);
    EXPECT_TRUE(report.page("report1.htm")
                    .contains(QStringLiteral("Overview: Emissions, sequestration, and other "
                                             "impacts")));
    EXPECT_TRUE(
        report.page("report2.htm").contains(QStringLiteral(">292") + mark + QStringLiteral("5<")));
    for (const char* name : {"report3a.htm", "report3b.htm", "report3c.htm"}) {
        SCOPED_TRACE(name);
        const QString table = last_table(report.page(name));
        EXPECT_EQ(table.count(QStringLiteral("<tr>")), 1) << table.toStdString();
        EXPECT_TRUE(table.contains(QStringLiteral(">Modification<")));
        EXPECT_TRUE(table.contains(QStringLiteral(">Data quality<")));
    }
    const QString quantities = last_table(report.page("report4.htm"));
    EXPECT_EQ(quantities.count(QStringLiteral("<tr>")), 1) << quantities.toStdString();
    EXPECT_TRUE(quantities.contains(QStringLiteral(">Item<")));
    EXPECT_TRUE(quantities.contains(QStringLiteral(">Potential Economic impact<")));
}

class NoMitigationRun : public testing::Test {
  protected:
    NoMitigationRun() {
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    }
    // The reference dairy farm saved without results: 100 cows, 50 of them housed, no feed
    // additive, an uncovered store, the usual crude protein. It becomes the open assessment.
    void dairy_farm(const QString& name) {
        state.current_assessment_path = test::save_dairy_farm(dir, 100, name);
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
};

// The option chosen either way the user can: ticked on the mitigation options step of a farm
// opened for editing, then "Next >"; or set in the settings, so that Run calculates at once.
// The first run shows the report, the farm is saved and closed, and opening it again with
// "Display previous results" shows the same pages, under either decimal mark.
TEST_F(NoMitigationRun, TheReportShowsNoOptionsAtTheFirstRunAndFromTheSavedFile) {
    const struct {
        const char* mark;
        bool ticked_on_step5;
    } cases[] = {{".", true}, {",", true}, {".", false}, {",", false}};
    for (const auto& c : cases) {
        const QString mark = QLatin1String(c.mark);
        SCOPED_TRACE(std::string(c.mark) + (c.ticked_on_step5 ? " ticked on step 5" : " set"));
        state.decimal_separator = mark;
        dairy_farm(QStringLiteral("dairy%1%2.kmd").arg(c.ticked_on_step5).arg(mark == ","));
        {
            PageReport report;
            state.no_mitigation = c.ticked_on_step5 ? 0 : 1;
            state.wizard_mode = c.ticked_on_step5 ? 1 : 0;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            ASSERT_TRUE(wizard.form_load());
            wizard.Start();
            if (c.ticked_on_step5) {
                ASSERT_EQ(wizard.steps().step(), 5);
                EXPECT_EQ(report.shown, 0);
                wizard.Check7_click(true);
                wizard.next();
            }
            ASSERT_EQ(report.shown, 1);
            EXPECT_EQ(state.no_mitigation, 1);
            EXPECT_EQ(state.calc_count, 0);
            expect_pages_without_options(report, mark);
            ASSERT_TRUE(wizard.file().mnuFileSave());
            wizard.closed();
        }
        PageReport report;
        state.wizard_mode = 0;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::Yes);  // Display previous results
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        ASSERT_EQ(report.shown, 1);
        EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated again";
        expect_pages_without_options(report, mark);
        wizard.closed();
    }
}

// A farm whose first run without options was saved by a version that kept no headings for the
// options and quantities: its file holds each of the two tables as one empty cell. Displaying
// those results again shows both pages, with the tables empty.
TEST_F(NoMitigationRun, ResultsSavedWithoutTheOptionsHeadingsAreShownAgain) {
    state.no_mitigation = 1;
    dairy_farm(QStringLiteral("dairy.kmd"));
    {
        WizardSession wizard{state, dialogs, progress, settings, nullptr};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        wizard.closed();
    }
    {
        Database file = Database::open(state.current_assessment_path);
        ASSERT_FALSE(file.OpenRecordset(Select(QStringLiteral("XSave Results"))).Eof());
        file.execute(
            QStringLiteral("DELETE FROM [XSave Results Data] WHERE GID IN (4, 5) AND "
                           "(GRow > 0 OR GCol > 0)"));
        file.execute(
            QStringLiteral("UPDATE [XSave Results Data] SET GData = '' WHERE GID IN "
                           "(4, 5)"));
    }
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::Yes);  // Display previous results
    ASSERT_TRUE(wizard.form_load());
    wizard.Start();
    ASSERT_EQ(report.shown, 1);
    ASSERT_TRUE(report.written);
    EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated again";
    for (const char* name : {"report3a.htm", "report3b.htm", "report3c.htm", "report4.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(last_table(report.page(name)).count(QStringLiteral("<tr>")), 1);
    }
    wizard.closed();
}

}  // namespace
}  // namespace kestran
