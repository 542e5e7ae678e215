// A farm run with "Do not calculate any mitigation options", as the user meets it: the report of
// the first run, and the same report shown again from the saved file. No mitigation search has
// run since the wizard opened, so the mitigation pages show their tables' headings alone and say
// that no options were calculated. Options of an earlier search stand beside such a run only when
// the farm is the one they were worked from.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

#include "bench_tool_run.h"
#include "core_data_identity.h"
#include "database.h"
#include "farm_report.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "page_escape.h"
#include "page_report.h"
#include "recording_progress.h"
#include "saved_farm_files.h"
#include "session_input.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using test::PageReport;
using test::tick_class_alone;
using test::type_quantity;

// The last table of a page: the data table after the pages' keys.
QString last_table(const QString& page) {
    const qsizetype start = page.lastIndexOf(QStringLiteral("<table"));
    return start < 0 ? QString()
                     : page.mid(start, page.indexOf(QStringLiteral("</table>"), start) - start);
}

// Each page that shows mitigation figures says when none were calculated; the detailed results
// show none.
void expect_no_options_said(const PageReport& report, bool said) {
    for (const char* name :
         {"report1.htm", "report3a.htm", "report3b.htm", "report3c.htm", "report4.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(report.page(name).contains(kNoOptionsCalculatedText), said);
    }
    EXPECT_FALSE(report.page("report2.htm").contains(kNoOptionsCalculatedText));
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
    expect_no_options_said(report, true);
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

// The 3-NOP row of the mitigation options, or -1.
int three_nop_row(const Grid& MitPotMain) {
    for (int r = 1; r < MitPotMain.Rows(); ++r)
        if (MitPotMain.TextMatrix(r, MitPotMainCol::ClassId) == QLatin1String("2")) return r;
    return -1;
}

// Rows of the options and quantities grids the file holds below their headings.
int saved_option_rows(const QString& path) {
    int rows = 0;
    Database file = Database::open(path);
    for (Recordset rs = file.OpenRecordset(Select(QStringLiteral("XSave Results Data"))); !rs.Eof();
         rs.MoveNext()) {
        const int gid = rs.field(QStringLiteral("GID")).toInt();
        if ((gid == 4 || gid == 5) && rs.field(QStringLiteral("GRow")).toInt() > 0 &&
            rs.field(QStringLiteral("GCol")).toInt() == 0)
            ++rows;
    }
    return rows;
}

// Writes the pages as the report window does; at its first showing `before_apply` takes the
// modifiers' tree (the basket's choice, or whatever else happens before the Apply), then the
// basket's Apply asks for the farm to be calculated again and the question whether to change
// the options is answered No.
class BasketApply : public PageReport {
  public:
    explicit BasketApply(std::function<void(TreeModel&)> before_apply)
        : before_apply_(std::move(before_apply)) {}
    void html_report(ProgramState& state, RunContext& ctx, const CarbonCharts& charts,
                     TreeModel& TreeView3, RunProgress& progress) override {
        PageReport::html_report(state, ctx, charts, TreeView3, progress);
        options.push_back(ctx.miti.MitPotMain);
        if (shown > 1) return;
        before_apply_(TreeView3);
        state.rerun_requested = 1;
    }
    int ask_miti_calc_options() override { return msgbox::No; }
    std::vector<Grid> options;

  private:
    std::function<void(TreeModel&)> before_apply_;
};

// A farm of 145 cows searched and saved, then opened for editing: 290 cows on step 4, "Do not
// calculate any mitigation options" on step 5, Next. The options of 145 cows (3-NOP against the
// enteric methane of 145 x 0.117 x 25 = 424.125 t CO2e, shown 424.12) were shown beside the new
// total, counted in the parents' potentials and saved as the farm's; the run now leaves none, and
// its pages and the saved file say so, whether the results are displayed again or calculated with
// the search. 290 cows, half the year housed: enteric 290 x 0.117 x 25 = 848.25, housed slurry
// 145 x (0.050885964 x 25 + 0.000660754 x 298) = 213.01279984, pasture 145 x (0.002993292 x 25 +
// 0.00400582 x 298) = 183.94216570: 1,245.20496554, shown 1245.2. 3-NOP (0.0819 t CH4) cuts the
// enteric methane to 290 x 0.0819 x 25 = 593.775 (593.78 at 2 decimals), by 254.47, which is
// 20.4 % of the components' 848.25 + 213.01 + 183.94 = 1,245.20.
TEST_F(NoMitigationRun, OptionsOfAnEarlierFarmStateAreNeitherShownNorSaved) {
    state.current_assessment_path = test::save_dairy_farm(dir, 145);
    const QString& path = state.current_assessment_path;
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(report.shown, 1);
        const Grid& options = wizard.run_context().miti.MitPotMain;
        ASSERT_GT(three_nop_row(options), 0);
        EXPECT_EQ(options.TextMatrix(three_nop_row(options), MitPotMainCol::Current), "424.12");
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
    }
    ASSERT_GT(saved_option_rows(path), 0);

    // Edit: 290 cows, the search switched off on step 5, Next.
    state.wizard_mode = 1;
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(wizard.steps().step(), 5);
        wizard.back();
        ASSERT_EQ(wizard.steps().step(), 4);
        type_quantity(wizard, "1", "290");
        wizard.next();
        ASSERT_EQ(wizard.steps().step(), 5);
        wizard.Check7_click(true);
        wizard.next();
        ASSERT_EQ(report.shown, 1);
        ASSERT_TRUE(report.written);
        EXPECT_NEAR(state.current_total_emissions, 1245.20496554, 1e-7);
        const RunContext& ctx = wizard.run_context();
        EXPECT_EQ(ctx.miti.MitPotMain.Rows(), 1);
        EXPECT_EQ(ctx.miti.QuantMitGrid.Rows(), 1);
        EXPECT_EQ(ctx.miti.MitiPotGrid.Rows(), 1);
        // No option of 145 cows counted in the parents' potentials.
        const Grid& parents = ctx.comp.ParentGridDisplay;
        for (int r = 1; r < parents.Rows(); ++r)
            EXPECT_EQ(parents.TextMatrix(r, ParentCol::MitigationPotential), "0%") << r;
        EXPECT_TRUE(report.page("report1.htm").contains(">1245.2<"));
        EXPECT_FALSE(report.page("report3a.htm").contains(">424.12<"));
        expect_no_options_said(report, true);
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
    }
    EXPECT_EQ(saved_option_rows(path), 0);

    // The search switched on again in the settings; Run, and the saved results displayed.
    state.wizard_mode = 0;
    state.no_mitigation = 0;
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::Yes);  // Display previous results
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(report.shown, 1);
        EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated again";
        EXPECT_TRUE(report.page("report1.htm").contains(">1245.2<"));
        EXPECT_EQ(wizard.run_context().miti.MitPotMain.Rows(), 1);
        expect_no_options_said(report, true);
        wizard.closed();
    }

    // Run again, calculating: the options of 290 cows, saved.
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(report.shown, 1);
        EXPECT_NEAR(state.current_total_emissions, 1245.20496554, 1e-7);
        const Grid& options = wizard.run_context().miti.MitPotMain;
        const int row = three_nop_row(options);
        ASSERT_GT(row, 0);
        EXPECT_EQ(options.TextMatrix(row, MitPotMainCol::Current), "848.25");
        EXPECT_EQ(options.TextMatrix(row, MitPotMainCol::ReductionOfTotal), "20.4");
        expect_no_options_said(report, false);
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
    }
    ASSERT_GT(saved_option_rows(path), 0);

    // The search switched off in the settings, Run, calculate again: the farm is the one the
    // saved options were worked from, so they stand. The basket's Apply of 3-NOP runs the same
    // farm with another class, without the search: its options stay listed as they were, and the
    // new total is 1,245.20496554 - 254.475 = 990.72996554.
    state.no_mitigation = 1;
    {
        BasketApply report([](TreeModel& tree) { tick_class_alone(tree, 2); });  // 3-NOP
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(report.shown, 2);
        EXPECT_NEAR(state.current_total_emissions, 990.72996554, 1e-7);
        ASSERT_EQ(report.options.size(), 2u);
        for (const Grid& options : report.options) {
            const int row = three_nop_row(options);
            ASSERT_GT(row, 0);
            EXPECT_EQ(options.TextMatrix(row, MitPotMainCol::Current), "848.25");
        }
        EXPECT_EQ(report.options[1].Rows(), report.options[0].Rows());
        expect_no_options_said(report, false);
        wizard.closed();
    }
}

// The farm of 145 cows, half the year housed, searched and saved as the wizard does at its first
// run. Enteric 145 x 0.117 x 25 = 424.125 (3-NOP's "current" 424.12), housed slurry 72.5 x
// (0.050885964 x 25 + 0.000660754 x 298) = 106.50639992, pasture 72.5 x (0.002993292 x 25 +
// 0.00400582 x 298) = 91.97108285: 622.60248277.
class OptionsFromTheFile : public NoMitigationRun {
  protected:
    void searched_and_saved(const QString& name = QStringLiteral("dairy.kmd")) {
        state.current_assessment_path = test::save_dairy_farm(dir, 145, name);
        state.wizard_mode = 0;
        state.no_mitigation = 0;
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(report.shown, 1);
        EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
        const Grid& options = wizard.run_context().miti.MitPotMain;
        ASSERT_GT(three_nop_row(options), 0);
        EXPECT_EQ(options.TextMatrix(three_nop_row(options), MitPotMainCol::Current), "424.12");
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
        ASSERT_GT(saved_option_rows(state.current_assessment_path), 0);
    }

    // Run with "Do not calculate any mitigation options" set, answering "Display previous
    // results" with `display`; the pages as shown.
    PageReport run_without_search(int display) { return run_again(display, false); }

    // Run, with or without the search as the settings say, answering "Display previous results"
    // with `display`, then Save and close; the pages as shown.
    PageReport run_again(int display, bool search) {
        state.wizard_mode = 0;
        state.no_mitigation = search ? 0 : 1;
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(display);
        EXPECT_TRUE(wizard.form_load());
        wizard.Start();
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_EQ(report.shown, 1);
        options_shown = wizard.run_context().miti.MitPotMain;
        EXPECT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
        return report;
    }

    // The core database on a copy of its own, which the test changes as an installed update
    // would; returns its path.
    QString own_core(const QString& name = QStringLiteral("kestran1.mdb")) {
        const QString core = dir.filePath(name);
        EXPECT_TRUE(QFile::copy(state.core_db_path, core));
        QFile::setPermissions(core, QFile::ReadOwner | QFile::WriteOwner);
        state.core_db_path = core;
        return core;
    }

    // The core updated by `sql`, its names and classes read again as the program reads them when
    // it starts after an install.
    void update_core(const char* sql) {
        Database::open(state.core_db_path).exec_script(QString::fromLatin1(sql));
    }

    // The farm searched and saved as the `n`th file of a test, on the `n`th copy of the core as
    // shipped (`shipped`); returns the farm's path.
    QString searched_and_saved_on_a_core_of_its_own(const QString& shipped, int n) {
        state.core_db_path = shipped;
        own_core(QStringLiteral("core%1.mdb").arg(n));
        update_core("");
        searched_and_saved(QStringLiteral("dairy%1.kmd").arg(n));
        return state.current_assessment_path;
    }

    Grid options_shown;
};

const QString kWorkedEarlier = QStringLiteral("were worked with the core data and warming potentials "
                                              "in use when they were saved");

// What the pages of a run without the search say of options of another basis: none shown,
// counted or saved.
void expect_no_options_of_another_basis(const PageReport& report, const Grid& options,
                                        const QString& path) {
    EXPECT_EQ(options.Rows(), 1);
    expect_no_options_said(report, true);
    EXPECT_FALSE(report.page("report4.htm").contains(QStringLiteral(">145<")));
    EXPECT_EQ(saved_option_rows(path), 0);
}

// The saved total of 145 cows, 622.60248277, beside a run it differs from for a reason the file
// does not tell: shown as the figure prior to mitigation only with the words that the farm as
// saved no longer calculates to it.
void expect_prior_figure_said_of_another_basis(const PageReport& report) {
    const QString overview = report.page("report1.htm");
    const qsizetype prior = overview.indexOf(QStringLiteral(">622.6<"));
    EXPECT_GT(prior, overview.indexOf(QStringLiteral("(prior to mitigation)")));
    EXPECT_GT(overview.indexOf(html_escape(kPriorTotalsOtherBasisText)), prior);
}

// Edit: 290 cows on step 4, Save without calculating, Close. The file now holds the farm of 290
// cows beside the results and options of 145. Edit again, "Do not calculate any mitigation
// options", Next: 290 cows total 1,245.20496554 (worked above), shown 1245.2, and no option of
// 145 cows; the saved total of 145 cows stands beside it only with words saying it was worked
// otherwise.
TEST_F(OptionsFromTheFile, AFarmSavedWithoutCalculatingKeepsNoOptionsOfItsEarlierState) {
    searched_and_saved();
    const QString& path = state.current_assessment_path;
    state.wizard_mode = 1;
    {
        WizardSession wizard{state, dialogs, progress, settings, nullptr};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(wizard.steps().step(), 5);
        wizard.back();
        type_quantity(wizard, "1", "290");
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
    }
    ASSERT_GT(saved_option_rows(path), 0);
    state.wizard_mode = 1;
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        ASSERT_EQ(wizard.steps().step(), 5);
        EXPECT_TRUE(wizard.run_context().earlier_basis.contains(kWorkedEarlier));
        wizard.Check7_click(true);
        wizard.next();
        ASSERT_EQ(report.shown, 1);
        EXPECT_NEAR(state.current_total_emissions, 1245.20496554, 1e-7);
        EXPECT_TRUE(report.page("report1.htm").contains(">1245.2<"));
        EXPECT_FALSE(report.page("report1.htm").contains(kWorkedEarlier));
        ASSERT_TRUE(wizard.file().mnuFileSave());
        expect_no_options_of_another_basis(report, wizard.run_context().miti.MitPotMain, path);
        expect_prior_figure_said_of_another_basis(report);
        wizard.closed();
    }
}

// The same file before the second Edit, displayed again: the saved figures of 145 cows with the
// words that they are not what the farm as saved gives now.
TEST_F(OptionsFromTheFile, SavedResultsOfAnEarlierStateAreDisplayedWithWordsSayingSo) {
    searched_and_saved();
    state.wizard_mode = 1;
    {
        WizardSession wizard{state, dialogs, progress, settings, nullptr};
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        wizard.back();
        type_quantity(wizard, "1", "290");
        ASSERT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
    }
    const PageReport report = run_without_search(msgbox::Yes);
    EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated again";
    for (const char* name : {"report1.htm", "report2.htm", "report3a.htm", "report4.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(report.page(name).contains(kWorkedEarlier));
    }
}

// Searched and saved at CH4 25; CH4 28 set in Settings; Run without the search, calculating
// again: totals at 28, enteric 145 x 0.117 x 28 = 475.02, housed slurry 72.5 x (0.050885964 x 28
// + 0.000660754 x 298) = 117.57409709, pasture 72.5 x (0.002993292 x 28 + 0.00400582 x 298) =
// 92.62212386: 685.21622095, and no option worked at 25. Displayed instead, the saved figures say
// they were worked with other potentials than 28 and 298.
TEST_F(OptionsFromTheFile, OptionsWorkedWithOtherWarmingPotentialsAreNotKept) {
    searched_and_saved();
    state.ch4_gwp = 28;
    {
        const PageReport shown = run_without_search(msgbox::Yes);
        EXPECT_TRUE(shown.page("report1.htm")
                        .contains(QStringLiteral("not with those in use now (CH4 28, N2O 298)")));
        EXPECT_GT(options_shown.Rows(), 1) << "the saved results are displayed as they were";
    }
    const PageReport report = run_without_search(msgbox::No);
    EXPECT_NEAR(state.current_total_emissions, 685.21622095, 1e-7);
    EXPECT_FALSE(report.page("report1.htm").contains(QStringLiteral("in use now")));
    // Totals on other potentials are no basis to compare with, which the farm report says.
    EXPECT_FALSE(report.page("report1.htm").contains(QStringLiteral("(prior to mitigation)")));
    EXPECT_TRUE(report.page("report1.htm")
                    .contains(QStringLiteral("other warming potentials than these figures (CH4 "
                                             "28, N2O 298)")));
    expect_no_options_of_another_basis(report, options_shown, state.current_assessment_path);
}

// Searched and saved; then the core's enteric methane factors doubled (an installed update), the
// farm unchanged; Run without the search: enteric 145 x 0.234 x 25 = 848.25, total 848.25 +
// 106.50639992 + 91.97108285 = 1,046.72748277, without the options worked on the earlier core,
// and its total of 622.60 beside it only with the words that it was worked otherwise.
TEST_F(OptionsFromTheFile, OptionsWorkedOnAnEarlierCoreAreNotKept) {
    own_core();
    searched_and_saved();
    update_core("UPDATE [Emissions] SET [CH4] = [CH4] * 2 WHERE [Component ID] = 12");
    {
        const PageReport shown = run_without_search(msgbox::Yes);
        EXPECT_TRUE(shown.page("report1.htm").contains(kWorkedEarlier));
    }
    const PageReport report = run_without_search(msgbox::No);
    EXPECT_NEAR(state.current_total_emissions, 1046.72748277, 1e-7);
    EXPECT_TRUE(report.page("report1.htm").contains(">1046.73<"));
    expect_no_options_of_another_basis(report, options_shown, state.current_assessment_path);
    expect_prior_figure_said_of_another_basis(report);
}

// The cell of an option's row, found by its class; empty when no row gives the class.
QString option_cell(const Grid& MitPotMain, const char* class_id, int col) {
    for (int r = 1; r < MitPotMain.Rows(); ++r)
        if (MitPotMain.TextMatrix(r, MitPotMainCol::ClassId) == QLatin1String(class_id))
            return MitPotMain.TextMatrix(r, col);
    return {};
}

const QString kWorkedOnEarlierCoreData =
    QStringLiteral("were worked with earlier core data than the data in use now");

// Whether the pages showing the farm's figures and its options say they were worked with earlier
// core data.
void expect_earlier_core_data_said(const PageReport& report, bool said) {
    for (const char* name : {"report1.htm", "report2.htm", "report3a.htm", "report4.htm"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(report.page(name).contains(kWorkedOnEarlierCoreData), said);
        // The farm itself calculates as it did: nothing says otherwise.
        EXPECT_FALSE(report.page(name).contains(kWorkedEarlier));
    }
}

QByteArray file_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The headless tool on the farm file, with and without the search: the farm's total, the options
// it worked (none without the search, whatever the file holds), and the file left as it was.
void expect_tool_run(const ProgramState& state, const QString& farm, int options_searched) {
    const QString workspace = QFileInfo(farm).dir().filePath(QStringLiteral("tool_ws.mdb"));
    for (const bool search : {false, true}) {
        SCOPED_TRACE(search ? "tool, searching" : "tool, --no-mitigation");
        const QByteArray before = file_bytes(farm);
        QStringList arguments{QStringLiteral("--core"), state.core_db_path,
                              QStringLiteral("--workspace"), workspace};
        if (!search) arguments << QStringLiteral("--no-mitigation");
        arguments << farm;
        const test::ToolRun tool = test::run_bench_tool({}, arguments);
        EXPECT_EQ(tool.exit_code, 0) << tool.errors.toStdString();
        ASSERT_EQ(tool.output.size(), 4) << tool.errors.toStdString();
        const QStringList total = tool.output[1].split(QLatin1Char('\t'));
        ASSERT_EQ(total.size(), 3);
        EXPECT_EQ(total[0], "TOTAL");
        EXPECT_NEAR(total[1].toDouble(), 622.60248277, 1e-6);
        EXPECT_EQ(tool.output[2], QStringLiteral("options\t%1").arg(search ? options_searched : 0));
        EXPECT_EQ(file_bytes(farm), before);
    }
}

// Updates an install may bring that leave the dairy farm's own practice (no additive, class 1) as
// it was, so the farm of 145 cows totals 622.60248277 (worked above) on each: only what its
// options are worked from changes. With each, the option row the search gives on it, and the
// trials the headless tool counts: 4 feed additive classes (1, 2, 29, 30), 4 covers by 2 crude
// protein contents and 1 pasture give 13, one more with a fifth additive.
struct OptionCoreUpdate {
    const char* name;
    const char* sql;  // empty: the core as shipped
    const char* class_id;
    int col;
    const char* searched;
    int tool_options;
};
const OptionCoreUpdate kOptionCoreUpdates[] = {
    // 3-NOP at 0.0819: 145 x (0.117 - 0.0819) x 25 = 127.2375 of 622.60248277 = 20.436 %.
    {"core as shipped", "", "2", MitPotMainCol::ReductionOfTotal, "20.4", 13},
    // 3-NOP at 0.07: 145 x (0.117 - 0.07) x 25 = 170.375 of 622.60248277 = 27.365 %.
    {"3-NOP's factor changed",
     "UPDATE [Emissions] SET [CH4] = 0.07 WHERE [Component ID] = 12 AND [Modifiers] = '-2-'", "2",
     MitPotMainCol::ReductionOfTotal, "27.4", 13},
    // 3-NOP's annual cost 1 beside the usual practice's 0: rank 11 - (0 + 1) = 10 (8 before).
    {"3-NOP's cost changed",
     "UPDATE [Modifier Classes] SET [Annual costs] = '1' WHERE [Class ID] = 2", "2",
     MitPotMainCol::CostRank, "10", 13},
    // A fifth additive at 0.0585 t CH4: 145 x (0.117 - 0.0585) x 25 = 212.0625 of 622.60248277 =
    // 34.061 %.
    {"an additive added",
     "INSERT INTO [Modifier Classes] VALUES (41, 'Seaweed', 1, 2, '0', '4');"
     "INSERT INTO [Emissions] ([Component ID], [Sequence], [Modifiers], [CO2], [CH4], [N2O], "
     "[Unit_ID], [Refs], [Case studies], [Quality]) VALUES (12, 5, '-41-', 0, 0.0585, 0, 1, '1', "
     "'', '2');"
     "INSERT INTO [Class-Comp-Tab] VALUES (41, 12, 'Emissions');",
     "41", MitPotMainCol::ReductionOfTotal, "34.1", 14},
};

// Searched and saved on the core as shipped (3-NOP's row reducing by 20.4 %), then opened after
// an update of the core. Beside an update the options stand only as displayed results, with words
// saying they were worked with earlier core data; a run without the search shows, counts and
// saves none of them (no word of earlier data: the farm's figures are today's), and what it saved
// is displayed again without words. Beside the unchanged core they stand everywhere. The search
// then gives the options of the core in use, and the headless tool counts no option without it.
TEST_F(OptionsFromTheFile, OptionsStandOnlyBesideTheCoreDataOfTheirOwnRows) {
    const QString shipped = state.core_db_path;
    int n = 0;
    for (const OptionCoreUpdate& update : kOptionCoreUpdates) {
        SCOPED_TRACE(update.name);
        const bool updated = *update.sql != '\0';
        const QString path = searched_and_saved_on_a_core_of_its_own(shipped, ++n);
        update_core(update.sql);
        expect_tool_run(state, path, update.tool_options);

        {
            SCOPED_TRACE("Display previous results, then Save");
            const PageReport shown = run_without_search(msgbox::Yes);
            EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated";
            EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::Current), "424.12");
            EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::ReductionOfTotal), "20.4");
            expect_earlier_core_data_said(shown, updated);
            EXPECT_GT(saved_option_rows(path), 0) << "a Save after displaying writes no results";
        }
        {
            SCOPED_TRACE("a run without the search, then Save");
            const PageReport report = run_without_search(msgbox::No);
            EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
            expect_earlier_core_data_said(report, false);
            EXPECT_FALSE(
                report.page("report1.htm").contains(html_escape(kPriorTotalsOtherBasisText)));
            if (updated) {
                expect_no_options_of_another_basis(report, options_shown, path);
            } else {
                EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::ReductionOfTotal), "20.4");
                EXPECT_TRUE(report.page("report4.htm").contains(QStringLiteral(">145<")));
                expect_no_options_said(report, false);
                EXPECT_GT(saved_option_rows(path), 0);
            }
        }
        {
            SCOPED_TRACE("what was saved, displayed");
            const PageReport again = run_without_search(msgbox::Yes);
            expect_earlier_core_data_said(again, false);
            EXPECT_EQ(options_shown.Rows() > 1, !updated);
        }
        {
            SCOPED_TRACE("the search");
            const PageReport searched = run_again(msgbox::No, true);
            EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
            EXPECT_EQ(option_cell(options_shown, update.class_id, update.col),
                      QLatin1String(update.searched));
            expect_no_options_said(searched, false);
            EXPECT_GT(saved_option_rows(path), 0);
        }
    }
}

// A file an earlier version saved records nothing of the core data its results were worked from;
// nor does one whose results such a version saved again (the record then stands beside other
// cells). Either is judged by its farm alone, as before: after 3-NOP's factor changed, its
// options are displayed without words and a run without the search keeps them.
TEST_F(OptionsFromTheFile, AFileRecordingNoCoreDataForItsResultsIsJudgedByItsFarmAlone) {
    const QString shipped = state.core_db_path;
    const struct {
        const char* name;
        const char* sql;
    } forms[] = {
        {"saved by an earlier version", "DROP TABLE [XSave Results Core]"},
        {"results saved again by an earlier version",
         "UPDATE [XSave Results Data] SET GData = GData || ' ' WHERE GID = 1 AND GRow = 0 AND "
         "GCol = 0"},
    };
    int n = 0;
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const QString path = searched_and_saved_on_a_core_of_its_own(shipped, ++n);
        Database::open(path).execute(QString::fromLatin1(form.sql));
        update_core(kOptionCoreUpdates[1].sql);
        {
            const PageReport shown = run_without_search(msgbox::Yes);
            expect_earlier_core_data_said(shown, false);
            EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::Current), "424.12");
        }
        const PageReport report = run_without_search(msgbox::No);
        EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::ReductionOfTotal), "20.4");
        expect_no_options_said(report, false);
        EXPECT_GT(saved_option_rows(path), 0);
    }
}

// A file the version before this one saved records the identity of its core in the earlier form
// (a digest of every field, without "2:"). Its options stand beside the core it was worked from,
// judged by that form of the core in use now: kept without words while the core is the same,
// and beside 3-NOP's changed factor shown only with the words of earlier core data and dropped
// by a run without the search, never dropped for the change of form alone nor kept beside a
// changed core. A run records today's form.
TEST_F(OptionsFromTheFile, AFileRecordingTheEarlierFormOfTheCoreDataIsJudgedByThatForm) {
    const QString shipped = state.core_db_path;
    int n = 0;
    for (const bool updated : {false, true}) {
        SCOPED_TRACE(updated ? "3-NOP's factor changed" : "core as it was");
        const QString path = searched_and_saved_on_a_core_of_its_own(shipped, ++n);
        {
            Database core = Database::open_for_reading(state.core_db_path);
            const QString earlier =
                core_data_identity_as_recorded(QString(64, QLatin1Char('0')), core);
            ASSERT_FALSE(earlier.startsWith("2:"));
            Database::open(path).execute(
                QStringLiteral("UPDATE [XSave Results Core] SET [Core Data] = ?"), {earlier});
        }
        if (updated) update_core(kOptionCoreUpdates[1].sql);
        {
            const PageReport shown = run_without_search(msgbox::Yes);
            expect_earlier_core_data_said(shown, updated);
            EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::ReductionOfTotal), "20.4");
        }
        const PageReport report = run_without_search(msgbox::No);
        EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
        if (updated) {
            expect_no_options_of_another_basis(report, options_shown, path);
        } else {
            EXPECT_EQ(option_cell(options_shown, "2", MitPotMainCol::ReductionOfTotal), "20.4");
            expect_no_options_said(report, false);
            EXPECT_GT(saved_option_rows(path), 0);
            Database file = Database::open_for_reading(path);
            Recordset rs = file.OpenRecordset(Select(QStringLiteral("XSave Results Core")));
            ASSERT_FALSE(rs.Eof());
            EXPECT_TRUE(rs.text(QStringLiteral("Core Data")).startsWith("2:"));
        }
    }
}

// Within one session too: the options the file's farm keeps beside a run without the search are
// not kept by the next run of the same farm once the core changed under them.
TEST_F(OptionsFromTheFile, OptionsAreNotKeptByARunAfterTheCoreChanged) {
    own_core();
    searched_and_saved();
    state.no_mitigation = 1;
    // An update changes 3-NOP's factor while the report is shown; the Apply changes no class.
    BasketApply report([this](TreeModel&) { update_core(kOptionCoreUpdates[1].sql); });
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
    ASSERT_TRUE(wizard.form_load());
    wizard.Start();
    ASSERT_EQ(report.shown, 2);
    ASSERT_EQ(report.options.size(), 2u);
    EXPECT_EQ(option_cell(report.options[0], "2", MitPotMainCol::ReductionOfTotal), "20.4");
    EXPECT_EQ(report.options[1].Rows(), 1);
    expect_no_options_said(report, true);
    EXPECT_NEAR(state.current_total_emissions, 622.60248277, 1e-7);
    wizard.closed();
}

}  // namespace
}  // namespace kestran
