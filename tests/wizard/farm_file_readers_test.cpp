// A farm file read back by the wizard as the user meets it again: on a machine with the other
// decimal mark, after the warming potentials were changed, and in the form of an earlier version.
// Each test saves a farm, closes the wizard and opens it again, as the user does.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <map>

#include "asked_data_items.h"
#include "assessment_summary.h"
#include "calculation_deleted_in_editor.h"
#include "database.h"
#include "farm_items_not_in_core.h"
#include "farm_report.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "odd_item_codes.h"
#include "page_escape.h"
#include "page_report.h"
#include "recording_progress.h"
#include "saved_farm_files.h"
#include "saved_result_grids.h"
#include "session_input.h"
#include "shipped_core_db.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_session.h"

namespace kestran {
namespace {

using test::PageReport;
using test::type_quantity;

class FarmFileReaders : public testing::Test {
  protected:
    FarmFileReaders() {
        EXPECT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("dbases")));
        state.files_db_path = dir.filePath(QStringLiteral("dbases/KESTRAN_Files.mdb"));
    }
    // A farm file ticking `codes` with `quantities` ("(id, value), ..."), no results yet; it
    // becomes the open assessment.
    QString farm(const char* name, std::initializer_list<const char*> codes,
                 const char* quantities) {
        const QString path = dir.filePath(QLatin1String(name));
        test::farm_ticking(path, codes)
            .execute(QStringLiteral("INSERT INTO [XSave Data] VALUES ") +
                     QString::fromLatin1(quantities));
        state.current_assessment_path = path;
        return path;
    }
    // Opens the wizard on the open assessment as the main window's Run does, and runs it.
    void open_and_run(WizardSession& wizard) {
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
    }
    // Opens the wizard on the open assessment, runs it, saves the farm with its results and
    // closes the wizard. Gives the run's total emissions.
    double run_and_save() {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        open_and_run(wizard);
        EXPECT_TRUE(wizard.file().mnuFileSave());
        wizard.closed();
        return state.current_total_emissions;
    }

    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    ScriptedDialogService dialogs;
    test::RecordingProgress progress;
    SettingsStore settings;
};

// Mineral fertiliser N with a nitrification inhibitor: 10000 kg N x (direct 0.00000974286 +
// indirect 0.00000567286) t N2O x 298 = 45.9388456 t CO2e, shown as 45.94; its ammonia score is
// -3.57, stored as the impact pair "2:-3.57" by a machine writing ".".
const std::initializer_list<const char*> kInhibitedFertiliser{
    "E6", "C9", "S24", "S25", "M5", "N10", "M13", "N33", "M15", "N37"};

// Results saved on a machine writing one decimal mark and displayed again on one writing the
// other keep their other impacts on the Overview and the Mitigation Options pages, and every
// figure of a page shows the mark in use.
TEST_F(FarmFileReaders, SavedResultsShowTheSameUnderEitherDecimalMark) {
    state.show_other_impact_scores = 1;
    const struct {
        QString saved;
        QString read;
    } cases[] = {{".", ","}, {",", "."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved.toStdString() + " then " + c.read.toStdString());
        farm(c.saved == "." ? "point.kmd" : "comma.kmd", kInhibitedFertiliser, "(9, 10000)");
        state.decimal_separator = c.saved;
        {
            PageReport report;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            open_and_run(wizard);
            ASSERT_TRUE(report.written);
            EXPECT_NEAR(state.current_total_emissions, 45.9388456, 1e-7);
            ASSERT_TRUE(wizard.file().mnuFileSave());
            wizard.closed();
        }
        state.decimal_separator = c.read;
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::Yes);  // Display previous results
        open_and_run(wizard);
        ASSERT_EQ(report.shown, 1);
        ASSERT_TRUE(report.written);
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_DOUBLE_EQ(state.current_total_emissions, -99) << "nothing was calculated again";

        const QString score = QStringLiteral("(-3") + c.read + QStringLiteral("57)");
        const QString overview = report.page("report1.htm");
        EXPECT_TRUE(overview.contains(QStringLiteral("45") + c.read + QStringLiteral("94")));
        EXPECT_TRUE(overview.contains(QStringLiteral("red_triangle.gif"))) << "Other impacts";
        EXPECT_TRUE(overview.contains(score)) << score.toStdString();
        const QString options = report.page("report3a.htm");
        EXPECT_TRUE(options.contains(QStringLiteral("_triangle.gif")) ||
                    options.contains(QStringLiteral("green_circle.gif")))
            << "Other impacts (net change)";
        // No figure of a page keeps the saving machine's mark (the program's version in the
        // page's head and foot is no figure).
        const QRegularExpression other_mark(QStringLiteral("\\d") +
                                            QRegularExpression::escape(c.saved) +
                                            QStringLiteral("\\d"));
        for (const char* page : {"report1.htm", "report2.htm", "report3a.htm", "report4.htm"}) {
            const QString text = report.page(page);
            QString body = text.mid(text.indexOf(QStringLiteral("<body")));
            body.remove(QRegularExpression(QStringLiteral("Version [0-9.]+")));
            const QRegularExpressionMatch found = other_mark.match(body);
            EXPECT_FALSE(found.hasMatch())
                << page << ": " << body.mid(found.capturedStart() - 60, 120).toStdString();
        }
        wizard.closed();
    }
}

// Methane of 100 dairy cows fed no additive: 100 x 0.117 t CH4 = 11.7 t, which is 292.5 t CO2e
// at a methane potential of 25 and 327.6 at 28.
const std::initializer_list<const char*> kDairyCows{"E1", "C1", "S12", "M1", "N1"};

// The walk: a farm saved at a methane potential of 25, the wizard closed, the potential set to 28
// in the settings, the farm run again. The new total stands alone: the saved one was worked on
// the old potential, whether this session wrote it or the file is opened in a later session. On
// the potentials the saved total was worked with, a changed farm is set beside it.
TEST_F(FarmFileReaders, APriorFigureOnEarlierWarmingPotentialsIsLeftOutAtTheNextOpening) {
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    const QString path = farm("cows.kmd", kDairyCows, "(1, 100)");
    EXPECT_NEAR(run_and_save(), 292.5, 1e-9);
    state.ch4_gwp = 28;  // Settings
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
        open_and_run(wizard);
        EXPECT_NEAR(state.saved_total_emissions, 292.5, 1e-9);
        EXPECT_NEAR(state.current_total_emissions, 327.6, 1e-9);
        EXPECT_FALSE(shows_prior_to_mitigation(state, wizard.run_context().left_out));
        EXPECT_FALSE(report.page("report1.htm").contains("(prior to mitigation)"));
        wizard.closed();
    }

    // A later session knows only the file: 11.7 t CH4 x 28 = 327.6 is not its total of 292.5,
    // which was therefore worked on another potential; x 25 it is.
    const struct {
        int ch4_gwp;
        int cows;
        double total;
        bool prior;
    } later_sessions[] = {{28, 100, 327.6, false}, {25, 200, 585, true}};
    for (const auto& later : later_sessions) {
        SCOPED_TRACE(later.ch4_gwp);
        QTemporaryDir later_dir;
        ProgramState next = test::shipped_run_state(later_dir);
        next.files_db_path = state.files_db_path;
        next.ch4_gwp = later.ch4_gwp;
        next.n2o_gwp = 298;
        next.current_assessment_path = path;
        // The farm as saved, or with its quantity changed since.
        Database::open(path).execute(QStringLiteral("UPDATE [XSave Data] SET [User Data] = ?"),
                                     {later.cows});
        PageReport report;
        WizardSession wizard{next, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
        ASSERT_TRUE(wizard.form_load());
        wizard.Start();
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_NEAR(next.saved_total_emissions, 292.5, 1e-9);
        EXPECT_NEAR(next.current_total_emissions, later.total, 1e-9);
        EXPECT_EQ(shows_prior_to_mitigation(next, wizard.run_context().left_out), later.prior);
        EXPECT_EQ(report.page("report1.htm").contains("(prior to mitigation)"), later.prior);
        if (later.prior) EXPECT_TRUE(report.page("report1.htm").contains(">292.5<"));
        wizard.closed();
    }
}

// The dairy cows' 100 head and the inhibited fertiliser's 10000 kg N saved at the potentials
// CH4 25, N2O 298: 11.7 t CH4 x 25 = 292.5 and 0.1541572 t N2O x 298 = 45.9388456, together
// 338.4388456. With Settings at 30 / 300 the farm runs to 11.7 x 30 = 351 and 0.1541572 x 300 =
// 46.24716, together 397.24716: more by the potentials alone, so the saved figure stands not
// beside it as the one prior to mitigation, and the farm report says why in its place.
TEST_F(FarmFileReaders, APriorFigureOnOtherWarmingPotentialsIsWithheldWithAWord) {
    farm("cows and fertiliser.kmd",
         {"E1", "C1", "S12", "M1", "N1", "E6", "C9", "S24", "S25", "M5", "N10", "M13", "N33", "M15",
          "N37"},
         "(1, 100), (9, 10000)");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    EXPECT_NEAR(run_and_save(), 338.4388456, 1e-7);
    state.ch4_gwp = 30;  // Settings
    state.n2o_gwp = 300;
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
    open_and_run(wizard);
    EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
    EXPECT_NEAR(state.saved_total_emissions, 338.4388456, 1e-7);
    EXPECT_NEAR(state.current_total_emissions, 397.24716, 1e-7);
    const QString overview = report.page("report1.htm");
    EXPECT_FALSE(overview.contains("(prior to mitigation)"));
    EXPECT_FALSE(overview.contains(">338.44<"));
    EXPECT_TRUE(overview.contains(html_escape(QStringLiteral(
        "The figures prior to mitigation are not shown: the saved results were worked with other "
        "warming potentials than these figures (CH4 30, N2O 300), so the two do not compare."))));
    wizard.closed();
}

// One opening of the wizard on `path` by the instance whose state is `who`, as the assessment
// list's Run does, with the farm's cows set to `cows` first (as that instance types them):
// "Display previous results" answered No when the file holds results, the run, then Save when
// `save`. Gives the Overview page.
QString run_farm(ProgramState& who, ScriptedDialogService& dialogs, test::RecordingProgress& progress,
                 SettingsStore& settings, const QString& path, int cows, bool save) {
    Database::open(path).execute(
        QStringLiteral("UPDATE [XSave Data] SET [User Data] = ? WHERE [Data Item ID] = 1"), {cows});
    if (!Database::open(path).OpenRecordset(Select(QStringLiteral("XSave Results"))).Eof())
        dialogs.answer_msgbox(msgbox::No);
    who.current_assessment_path = path;
    PageReport report;
    WizardSession wizard{who, dialogs, progress, settings, &report};
    EXPECT_TRUE(wizard.form_load());
    wizard.Start();
    if (save) EXPECT_TRUE(wizard.file().mnuFileSave());
    wizard.closed();
    return report.page("report1.htm");
}

// Two instances with their own settings on one farm file, or a copy put over it. The first saves
// the farm (100 cows) and closes the wizard; the second saves 200 cows, 23.4 t CH4, which is
// 585 t CO2e at a methane potential of 25 and 655.2 at 28; the first opens the farm again and
// runs 150 cows. Its prior figure is the file's total only when the file's own gas sums, weighed
// with the first's potentials, give that total: what the first wrote into the file earlier in
// its session decides nothing.
TEST_F(FarmFileReaders, APriorFigureIsJudgedFromTheFileAsAnotherInstanceOrACopyLeftIt) {
    const struct {
        const char* what;
        int first_ch4;
        int second_ch4;
        bool copied;  // the second saves a farm file of its own, copied over the first's
        double seconds_total;
        double firsts_total;
        bool prior;
    } cases[] = {
        {"25 then 28", 25, 28, false, 655.2, 438.75, false},
        {"28 then 25", 28, 25, false, 585, 491.4, false},
        {"a copy saved at 28 over one saved at 25", 25, 28, true, 655.2, 438.75, false},
        {"both at 25", 25, 25, false, 585, 438.75, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = farm(qPrintable(QStringLiteral("shared %1.kmd").arg(++n)), kDairyCows,
                                  "(1, 100)");
        state.ch4_gwp = c.first_ch4;
        state.n2o_gwp = 298;
        run_farm(state, dialogs, progress, settings, path, 100, true);
        EXPECT_NEAR(state.current_total_emissions, 11.7 * c.first_ch4, 1e-9);

        QTemporaryDir second_dir;
        ProgramState second = test::shipped_run_state(second_dir);
        second.files_db_path = state.files_db_path;
        second.ch4_gwp = c.second_ch4;
        second.n2o_gwp = 298;
        QString seconds_file = path;
        if (c.copied) {
            seconds_file = farm(qPrintable(QStringLiteral("own %1.kmd").arg(n)), kDairyCows,
                                "(1, 100)");
        }
        run_farm(second, dialogs, progress, settings, seconds_file, 200, true);
        EXPECT_NEAR(second.current_total_emissions, c.seconds_total, 1e-9);
        if (c.copied) {
            ASSERT_TRUE(QFile::remove(path));
            ASSERT_TRUE(QFile::copy(seconds_file, path));
        }

        const QString overview = run_farm(state, dialogs, progress, settings, path, 150, false);
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_NEAR(state.saved_total_emissions, c.seconds_total, 1e-9);
        EXPECT_NEAR(state.current_total_emissions, c.firsts_total, 1e-9);
        // The dairy cows' runs leave nothing out, and the file's rows hold what the run's do.
        EXPECT_EQ(shows_prior_to_mitigation(state, FarmLeftOut{{}, {}, QStringList{}}), c.prior);
        EXPECT_EQ(overview.contains("(prior to mitigation)"), c.prior);
        if (c.prior) EXPECT_TRUE(overview.contains(">585<"));
    }
}

// Results an earlier version saved into a farm of the earlier treated-urea form: 62.05 t CO2e,
// all of it N2O (62.05 / 298 t), the component grid adding up to its total. Today's form runs
// to 59.2381982, a total worked on another form of the farm than the saved one, so no prior
// figure stands beside it. Saved in today's form, the next opening's run of 20000 kg N
// (118.4763964) is set beside 59.24.
TEST_F(FarmFileReaders, APriorFigureOfTheEarlierUreaFormIsLeftOut) {
    const QString path = farm("urea results.kmd",
                              {"E6", "C9", "S24", "S25", "M5", "N9", "M13", "N33", "M15", "N38"},
                              "(9, 10000)");
    {
        Grid components(2, CompIdCol::Count);
        components.setTextMatrix(1, CompIdCol::CompId, QStringLiteral("24"));
        components.setTextMatrix(1, CompIdCol::N2O, QString::number(62.05 / 298, 'g', 15));
        components.setTextMatrix(1, CompIdCol::CO2e, QStringLiteral("62.05"));
        const Grid empty(1, 1);
        Database file = Database::open(path);
        write_xsave_results(file, 0, 62.05, 0);
        write_xsave_results_data(file, 0, {&empty, &empty, &empty, &empty, &empty, &components},
                                 {});
    }
    {
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        dialogs.answer_msgbox(msgbox::OK);  // the earlier form's note
        dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
        open_and_run(wizard);
        EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_NEAR(state.saved_total_emissions, 62.05, 1e-9);
        EXPECT_NEAR(state.current_total_emissions, 59.2381982, 1e-7);
        EXPECT_FALSE(shows_prior_to_mitigation(state, wizard.run_context().left_out));
        EXPECT_FALSE(report.page("report1.htm").contains("(prior to mitigation)"));
        dialogs.answer_msgbox(msgbox::Yes);  // save the changes
        EXPECT_TRUE(wizard.query_close());
        wizard.closed();
    }
    Database::open(path).execute(QStringLiteral(
        "UPDATE [XSave Data] SET [User Data] = 20000 WHERE [Data Item ID] = 36"));
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
    open_and_run(wizard);
    EXPECT_NEAR(state.saved_total_emissions, 59.2381982, 1e-7);
    EXPECT_NEAR(state.current_total_emissions, 118.4763964, 1e-7);
    EXPECT_TRUE(shows_prior_to_mitigation(state, wizard.run_context().left_out));
    EXPECT_TRUE(report.page("report1.htm").contains(">59.24<"));
    wizard.closed();
}

// A farm saved with urea treated with a urease inhibitor before urea N had a quantity of its own
// opens, from the main window's or the assessment list's Run, with its 10000 kg N moved to urea N;
// its run totals 10000 x (0.0000157143 + 0.00000416429) x 298 = 59.2381982 t CO2e and writes
// nothing into the file. Each opening says so once and closing asks to save: No leaves the file
// in its earlier form, Yes writes today's form with the results; after that nothing is moved,
// said or asked.
TEST_F(FarmFileReaders, AFarmOfTheEarlierUreaFormIsSavedOnlyWhenTheUserSaysSo) {
    const QString path = farm("urea.kmd",
                              {"E6", "C9", "S24", "S25", "M5", "N9", "M13", "N33", "M15", "N38"},
                              "(9, 10000)");
    const auto file_items = [&] {
        QStringList codes;
        Database file = Database::open(path);
        for (Recordset rs = file.OpenRecordset(Select(QStringLiteral("XSave Items"))); !rs.Eof();
             rs.MoveNext())
            codes << rs.text(QStringLiteral("Numbers"));
        return codes;
    };
    const auto file_quantities = [&] {
        std::map<long long, double> quantities;
        Database file = Database::open(path);
        for (Recordset rs = file.OpenRecordset(Select(QStringLiteral("XSave Data"))); !rs.Eof();
             rs.MoveNext())
            quantities[rs.whole(QStringLiteral("Data Item ID"))] =
                rs.number(QStringLiteral("User Data"));
        return quantities;
    };
    const auto saved_results = [&] {
        Database file = Database::open(path);
        return !file.OpenRecordset(Select(QStringLiteral("XSave Results"))).Eof();
    };
    const QStringList earlier_items = file_items();

    for (const int answer : {msgbox::No, msgbox::Yes}) {
        SCOPED_TRACE(answer == msgbox::Yes ? "Yes" : "No");
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        const std::size_t asked_before = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        open_and_run(wizard);
        ASSERT_EQ(dialogs.asked().size(), asked_before + 1);
        EXPECT_TRUE(dialogs.asked().back().prompt.contains("10000 kg N"));
        EXPECT_NEAR(state.current_total_emissions, 59.2381982, 1e-7);
        EXPECT_EQ(file_items(), earlier_items) << "the run wrote into the earlier form";
        EXPECT_FALSE(saved_results());
        EXPECT_EQ(wizard.flags().unsaved_changes, 1);

        dialogs.answer_msgbox(answer);
        EXPECT_TRUE(wizard.query_close());
        EXPECT_EQ(dialogs.asked().back().prompt, "Do you want to save changes to your data?");
        wizard.closed();
    }
    const QStringList todays_items = file_items();
    for (const char* code : {"S24", "S25", "S47", "S48", "M15", "N38"})
        EXPECT_TRUE(todays_items.contains(QLatin1String(code))) << code;
    const std::map<long long, double> quantities = file_quantities();
    EXPECT_EQ(quantities.at(9), 0);
    EXPECT_EQ(quantities.at(36), 10000);
    ASSERT_TRUE(saved_results());
    EXPECT_NEAR(Database::open(path)
                    .OpenRecordset(Select(QStringLiteral("XSave Results")))
                    .number(QStringLiteral("Emissions")),
                59.2381982, 1e-7);

    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::Yes);  // Display previous results
    const std::size_t asked_before = dialogs.asked().size();
    open_and_run(wizard);
    ASSERT_EQ(dialogs.asked().size(), asked_before + 1);
    EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
    EXPECT_EQ(wizard.flags().unsaved_changes, 0);
    EXPECT_TRUE(wizard.query_close());
    EXPECT_EQ(dialogs.asked().size(), asked_before + 1);
}

// The core database in use without the Emissions rows of the dairy farm's housed slurry.
void drop_housed_slurry_rows(ProgramState& state, const QTemporaryDir& core_dir) {
    state.core_db_path = test::copy_of_shipped_core_db(core_dir).path();
    Database::open(state.core_db_path)
        .exec_script(
            "DELETE FROM [Emissions] WHERE [Component ID] = 13;"
            "DELETE FROM [Emissions_processed] WHERE [Comp ID] = 13;");
}

// A calculation the run leaves out is named in the run's message and above the figures of every
// report page and chart. Here the core database in use lacks the Emissions rows of the dairy
// farm's housed slurry, so the farm totals its enteric methane and its pasture alone:
// 429.3810226 - 73.4526896 = 355.928333.
TEST_F(FarmFileReaders, ACalculationTheRunLeftOutIsNamedOnEveryReportPage) {
    QTemporaryDir core_dir;
    drop_housed_slurry_rows(state, core_dir);
    farm("dairy.kmd", test::kDairyFarmItems,
         "(1, 100), (45, 50)");
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::OK);
    open_and_run(wizard);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked().back().title, "Missing data");
    // The message: the count, the heading, one line a calculation.
    const QString said = dialogs.asked().back().prompt;
    const QString summary = said.section(QStringLiteral("\n\n"), 0, 0);
    const QStringList problems = said.section(QStringLiteral("\n\n"), 2).split(QLatin1Char('\n'));
    EXPECT_EQ(summary, "2 calculations were left out of these totals or counted as 0.");
    EXPECT_EQ(problems,
              (QStringList{"Dairy cows: housed slurry, calculation 2: no Emissions row for the "
                           "modifier key \"-7-27-\", left out",
                           "Dairy cows: housed slurry, calculation 3: no Emissions row for the "
                           "modifier key \"-7-27-\", left out"}));
    EXPECT_NEAR(state.current_total_emissions, 355.928333, 1e-7);
    // Where each page's figures begin: its first table, or the chart's area.
    const std::pair<const char*, const char*> pages[] = {
        {"report1.htm", "<table "},  {"report2.htm", "<table "},  {"report3a.htm", "<table "},
        {"report3b.htm", "<table "}, {"report3c.htm", "<table "}, {"report4.htm", "<table "},
        {"chart1.htm", "<div id="},  {"chart2.htm", "<div id="},  {"chart3.htm", "<div id="},
        {"chart4.htm", "<div id="},  {"chart5.htm", "<div id="}};
    for (const auto& [name, figures] : pages) {
        const QString page = report.page(name);
        const qsizetype figures_at = page.indexOf(QLatin1String(figures));
        EXPECT_GE(figures_at, 0) << name;
        const qsizetype summary_at = page.indexOf(html_escape(summary));
        EXPECT_GE(summary_at, 0) << name;
        for (const QString& problem : problems) {
            const qsizetype at = page.indexOf(html_escape(problem));
            EXPECT_GT(at, summary_at) << name;
            EXPECT_LT(at, figures_at) << name;
        }
    }
    wizard.closed();
}

// A farm saved whole at 429.3810226 (292.5 of enteric methane, 73.4526896 of housed slurry and
// 63.428333 of pasture) and opened again where its run leaves something out: without the housed
// slurry's rows it totals 355.928333, without its enteric methane (S12 stored as S99) 136.8810226.
// The saved total stood beside it as the figure "prior to mitigation", reading as if mitigation
// had cut the rest; the component rows saved beside it hold figures the run's lack, so it stands
// beside them no longer.
TEST_F(FarmFileReaders, ASavedTotalStandsNotBesideARunThatLeftSomethingOut) {
    const struct {
        const char* what;
        bool core_lacks_slurry;
        const char* change;  // SQL run on the saved farm
        double total;
        QStringList asked;  // the titles of the messages and questions, in their order
    } cases[] = {
        {"a calculation left out", true, "", 355.928333,
         {"Display previous results", "Missing data"}},
        {"a code the core lacks", false,
         "UPDATE [XSave Items] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12'", 136.8810226,
         {"Missing data", "Display previous results"}},
    };
    const QString shipped_core = state.core_db_path;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.core_db_path = shipped_core;
        const QString path = farm("saved whole.kmd", test::kDairyFarmItems, "(1, 100), (45, 50)");
        {
            PageReport report;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            open_and_run(wizard);
            EXPECT_NEAR(state.current_total_emissions, 429.3810226, 1e-7);
            ASSERT_TRUE(wizard.file().mnuFileSave());
            wizard.closed();
        }
        QTemporaryDir core_dir;
        if (c.core_lacks_slurry) drop_housed_slurry_rows(state, core_dir);
        if (*c.change) Database::open(path).execute(QString::fromLatin1(c.change));
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        const std::size_t asked_before = dialogs.asked().size();
        // Missing data: OK; Display previous results: no, calculate again.
        for (const QString& title : c.asked)
            dialogs.answer_msgbox(title == "Missing data" ? msgbox::OK : msgbox::No);
        open_and_run(wizard);
        QStringList asked;
        for (std::size_t i = asked_before; i < dialogs.asked().size(); ++i)
            asked << dialogs.asked()[i].title;
        EXPECT_EQ(asked, c.asked);
        EXPECT_NEAR(state.saved_total_emissions, 429.3810226, 1e-7);
        EXPECT_NEAR(state.current_total_emissions, c.total, 1e-7);
        EXPECT_FALSE(wizard.run_context().left_out.empty());
        EXPECT_FALSE(shows_prior_to_mitigation(state, wizard.run_context().left_out));
        const QString overview = report.page("report1.htm");
        EXPECT_FALSE(overview.contains("(prior to mitigation)"));
        EXPECT_FALSE(overview.contains(">429.38<"));
        wizard.closed();
        QFile::remove(path);
    }
}

// The core database in use without the Emissions rows of the dairy cows' enteric fermentation.
void drop_enteric_rows(ProgramState& state, const QTemporaryDir& core_dir) {
    state.core_db_path = test::copy_of_shipped_core_db(core_dir).path();
    Database::open(state.core_db_path)
        .exec_script(
            "DELETE FROM [Emissions] WHERE [Component ID] = 12;"
            "DELETE FROM [Emissions_processed] WHERE [Comp ID] = 12;");
}

// A farm of 145 cows saved where the core lacked the enteric fermentation's factor rows: its run
// named the calculation it left out, and the file holds 145 x (0.734526896 + 0.63428333) =
// 198.47748277 (housed slurry and pasture, half the year each). Opened where the core is whole,
// and calculated again, it totals 198.47748277 + 145 x 0.117 x 25 = 198.47748277 + 424.125 =
// 622.60248277. The saved 198.48 stood below it as the emissions prior to mitigation, as if
// mitigation had raised them by the enteric methane. The rows saved with it show that they hold
// no figure of the enteric fermentation, which the page says beside it. Opened again where the
// core still lacks those rows, with 200 cows (200 x 1.368810226 = 273.7620452), both lack the
// same and the saved figure stands beside the new one with nothing to say.
TEST_F(FarmFileReaders, ASavedTotalLackingACalculationSaysWhatItLacks) {
    const struct {
        const char* what;
        bool reopened_whole;
        const char* cows;  // typed before the run, or kept
        double total;
        const char* shown_total;
        bool lacks_said;
    } cases[] = {
        {"opened where the core is whole", true, nullptr, 622.60248277, ">622.6<", true},
        {"opened where the core lacks the same", false, "200", 273.7620452, ">273.76<", false},
    };
    const QString shipped_core = state.core_db_path;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir core_dir;
        drop_enteric_rows(state, core_dir);
        farm("lacking.kmd", test::kDairyFarmItems, "(1, 145), (45, 50)");
        {
            PageReport report;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            const std::size_t first_asked = dialogs.asked().size();
            dialogs.answer_msgbox(msgbox::OK);  // Missing data
            open_and_run(wizard);
            ASSERT_EQ(dialogs.asked().size(), first_asked + 1);
            ASSERT_EQ(dialogs.asked().back().title, "Missing data");
            EXPECT_TRUE(dialogs.asked().back().prompt.contains(
                "Dairy cows: enteric fermentation, calculation 1: no Emissions row"));
            EXPECT_NEAR(state.current_total_emissions, 198.47748277, 1e-7);
            ASSERT_TRUE(wizard.file().mnuFileSave());
            wizard.closed();
        }
        if (c.reopened_whole) {
            state.core_db_path = shipped_core;
        }
        state.wizard_mode = c.cows ? 1 : 0;  // opened to edit, or to run
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        // Missing data of the run.
        const QStringList asked_then = c.reopened_whole ? QStringList{"Display previous results"}
                                                        : QStringList{"Missing data"};
        const std::size_t asked_before = dialogs.asked().size();
        if (!c.reopened_whole) dialogs.answer_msgbox(msgbox::OK);
        if (c.cows) {
            ASSERT_TRUE(wizard.form_load());
            wizard.Start();
            ASSERT_EQ(wizard.steps().step(), 5);
            wizard.back();
            type_quantity(wizard, "1", c.cows);
            wizard.next();
            wizard.next();
        } else {
            dialogs.answer_msgbox(msgbox::No);  // Display previous results: no, calculate again
            open_and_run(wizard);
        }
        ASSERT_EQ(report.shown, 1);
        QStringList asked;
        for (std::size_t i = asked_before; i < dialogs.asked().size(); ++i)
            asked << dialogs.asked()[i].title;
        EXPECT_EQ(asked, asked_then);
        EXPECT_NEAR(state.saved_total_emissions, 198.47748277, 1e-7);
        EXPECT_NEAR(state.current_total_emissions, c.total, 1e-7);
        EXPECT_TRUE(shows_prior_to_mitigation(state, wizard.run_context().left_out));
        const QString overview = report.page("report1.htm");
        EXPECT_TRUE(overview.contains(QLatin1String(c.shown_total)));
        const qsizetype prior = overview.indexOf(">198.48<");
        EXPECT_GT(prior, overview.indexOf("(prior to mitigation)"));
        EXPECT_EQ(overview.contains(html_escape(kPriorTotalsLackText)), c.lacks_said);
        const qsizetype lacks = overview.indexOf(
            "<li><font face=Verdana><small>Dairy cows: enteric fermentation</small>");
        EXPECT_EQ(lacks > prior, c.lacks_said);
        wizard.closed();
        state.wizard_mode = 0;
        QFile::remove(state.current_assessment_path);
        state.core_db_path = shipped_core;
    }
}

// Within one opening of the wizard the saved totals are its first run's, whose omissions are
// known: the next run, of 200 cows, stands beside them when it leaves out what the first left
// out, and alone when it leaves out more. 200 cows, half the year housed, give enteric methane of
// 585 and a pasture of 100 x (0.002993292 x 25 + 0.00400582 x 298) = 126.856666. Without the
// housed slurry both times: 585 + 126.856666 = 711.856666 beside 355.928333. Whole at first
// (429.3810226), without the housed slurry the next time: 711.856666 alone.
TEST_F(FarmFileReaders, ThisOpeningsFirstTotalStandsBesideARunLeavingOutTheSame) {
    const struct {
        const char* what;
        bool first_lacks_slurry;
        double first_total;
        bool prior;
    } cases[] = {
        {"both without the housed slurry", true, 355.928333, true},
        {"whole, then without the housed slurry", false, 429.3810226, false},
    };
    const QString shipped_core = state.core_db_path;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.core_db_path = shipped_core;
        QTemporaryDir core_dir;
        if (c.first_lacks_slurry) drop_housed_slurry_rows(state, core_dir);
        const QString path = farm("first run.kmd", test::kDairyFarmItems, "(1, 100), (45, 50)");
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        if (c.first_lacks_slurry) dialogs.answer_msgbox(msgbox::OK);  // Missing data
        open_and_run(wizard);
        EXPECT_NEAR(state.saved_total_emissions, c.first_total, 1e-7);
        EXPECT_NEAR(state.current_total_emissions, c.first_total, 1e-7);
        ASSERT_EQ(wizard.steps().step(), 5);

        // Back to the quantities, 200 cows, Next, and Next to calculate.
        if (!c.first_lacks_slurry) drop_housed_slurry_rows(state, core_dir);
        wizard.back();
        ASSERT_EQ(wizard.steps().step(), 4);
        type_quantity(wizard, "1", "200");
        wizard.next();
        ASSERT_EQ(wizard.steps().step(), 5);
        dialogs.answer_msgbox(msgbox::OK);  // Missing data
        wizard.next();
        ASSERT_EQ(report.shown, 2);
        EXPECT_EQ(dialogs.asked().back().title, "Missing data");
        EXPECT_NEAR(state.saved_total_emissions, c.first_total, 1e-7);
        EXPECT_NEAR(state.current_total_emissions, 711.856666, 1e-7);
        EXPECT_EQ(shows_prior_to_mitigation(state, wizard.run_context().left_out), c.prior);
        const QString overview = report.page("report1.htm");
        EXPECT_TRUE(overview.contains(">711.86<"));
        EXPECT_EQ(overview.contains("(prior to mitigation)"), c.prior);
        EXPECT_EQ(overview.contains(">355.93<"), c.prior);
        EXPECT_FALSE(overview.contains(">429.38<"));
        wizard.closed();
        QFile::remove(path);
    }
}

// A farm whose file ticks items or gives quantities the core database in use lacks (saved with
// another core database, or a core replaced since) opens, from the main window's or the
// assessment list's Run, with one message naming each; the run leaves them out, and the main
// window's summary of the file names them too. The dairy farm without its enteric methane, 100
// cows x 0.117 t CH4 x 25 = 292.5, totals its housed slurry 50 x (0.050885964 x 25 + 0.000660754
// x 298) = 73.4526896 and its pasture 50 x (0.002993292 x 25 + 0.00400582 x 298) = 63.428333:
// 136.8810226. A class or a quantity the core lacks changes nothing of the total, 429.3810226.
TEST_F(FarmFileReaders, WhatTheCoreLacksIsNamedAtOpeningAndLeftOut) {
    const struct {
        const char* label;
        const char* change;  // SQL run on the saved dairy farm
        double total;
        QString said;
    } cases[] = {
        {"a component code", "UPDATE [XSave Items] SET [Numbers] = 'S99' WHERE [Numbers] = 'S12'",
         136.8810226,
         "the ticked component code \"S99\" names no component of the core database; it is not "
         "used"},
        {"no code", "UPDATE [XSave Items] SET [Numbers] = NULL WHERE [Numbers] = 'S12'",
         136.8810226, "a ticked item has no code; it is not used"},
        {"a class code", "INSERT INTO [XSave Items] VALUES ('N999')", 429.3810226,
         "the ticked class code \"N999\" names no class of the core database; it is not used"},
        {"a data item", "INSERT INTO [XSave Data] VALUES (601, 2.5)", 429.3810226,
         "data item 601 is not in the core database; its quantity (2,5) is not used"},
    };
    state.decimal_separator = ",";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QString path =
            farm("dairy.kmd", test::kDairyFarmItems,
                 "(1, 100), (45, 50)");
        Database::open(path).execute(QString::fromLatin1(c.change));
        {
            PageReport report;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            const std::size_t asked_before = dialogs.asked().size();
            dialogs.answer_msgbox(msgbox::OK);
            open_and_run(wizard);
            ASSERT_EQ(dialogs.asked().size(), asked_before + 1);
            EXPECT_EQ(dialogs.asked().back().title, "Missing data");
            EXPECT_EQ(dialogs.asked().back().prompt,
                      kFarmItemsLeftOutText + QStringLiteral("\n\n") + c.said);
            EXPECT_NEAR(state.current_total_emissions, c.total, 1e-7);
            // Every page of the report says so above its figures.
            for (const char* name : {"report1.htm", "report2.htm", "report3a.htm", "report3b.htm",
                                     "report3c.htm", "report4.htm"}) {
                const QString page = report.page(name);
                EXPECT_GT(page.indexOf(html_escape(c.said)), page.indexOf(kFarmItemsLeftOutText))
                    << name;
                EXPECT_LT(page.indexOf(html_escape(c.said)), page.indexOf("<table ")) << name;
            }
            wizard.closed();
        }
        EXPECT_EQ(load_assessment_items(state).not_in_core, QStringList{c.said});
        QFile::remove(path);
    }
}

// A ticked code spelt otherwise than the core database's, or left unticked, is read one way by
// every reader: the wizard, opened as the main window's Run opens it, names a code it does not
// use in its one message and calculates without it (or, where that leaves a step with nothing
// ticked, stops at that step with its message), and the main window's summary names it and does
// not list it. The headless tool gives the same answers (kestran_bench_run_test).
TEST_F(FarmFileReaders, ACodeSpeltOtherwiseIsNamedAndLeftOutByEveryReader) {
    for (const test::OddCode& c : test::odd_item_codes()) {
        SCOPED_TRACE(test::odd_codes_label(c));
        const QString path = farm("odd.kmd", test::kDairyAndFertiliser,
                                  test::kDairyAndFertiliserQuantities);
        test::store_odd_codes(path, c);
        {
            PageReport report;
            WizardSession wizard{state, dialogs, progress, settings, &report};
            const std::size_t asked_before = dialogs.asked().size();
            if (!c.said.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
            if (!c.stops.isEmpty()) dialogs.answer_msgbox(msgbox::OK);
            open_and_run(wizard);
            EXPECT_EQ(report.written, c.stops.isEmpty());
            ASSERT_EQ(dialogs.asked().size(), asked_before + (c.said.isEmpty() ? 0 : 1) +
                                                  (c.stops.isEmpty() ? 0 : 1));
            if (!c.said.isEmpty()) {
                EXPECT_EQ(dialogs.asked()[asked_before].title, "Missing data");
                EXPECT_EQ(dialogs.asked()[asked_before].prompt,
                          kFarmItemsLeftOutText + QStringLiteral("\n\n") +
                              c.said.join(QLatin1Char('\n')));
            }
            if (c.stops.isEmpty()) {
                EXPECT_NEAR(state.current_total_emissions, c.total, 1e-7);
            } else {
                EXPECT_EQ(dialogs.asked().back().title, "Cannot proceed");
                EXPECT_EQ(dialogs.asked().back().prompt, c.stops);
            }
            wizard.closed();
        }
        const AssessmentItems items = load_assessment_items(state);
        EXPECT_EQ(items.not_in_core, c.said);
        EXPECT_EQ(items.List2.ListCount(), c.components_listed);
        QFile::remove(path);
    }
}

// The dairy farm of 100 cows saved with its results (429.3810226) and its saved emissions total
// then made each kind a file may hold. The assessment list reads a total that is no number, or
// has two readings, as none ("Not calculated"); the wizard reads it the same way: it offers no
// previous results to display and calculates the farm, where a total it reads is offered.
TEST_F(FarmFileReaders, ASavedTotalThatIsNoNumberIsNoResultToDisplay) {
    const struct {
        const char* what;
        const char* change;  // SQL run on the saved farm
        bool offered;
    } cases[] = {
        {"as saved", "", true},
        {"no number", "UPDATE [XSave Results] SET [Emissions] = 'many'", false},
        {"two readings", "UPDATE [XSave Results] SET [Emissions] = '1,000'", false},
        {"empty", "UPDATE [XSave Results] SET [Emissions] = NULL", false},
        {"binary", "UPDATE [XSave Results] SET [Emissions] = x'00'", false},
        {"no row", "DELETE FROM [XSave Results]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = farm("totals.kmd", test::kDairyFarmItems, "(1, 100), (45, 50)");
        {
            WizardSession wizard{state, dialogs, progress, settings, nullptr};
            open_and_run(wizard);
            EXPECT_NEAR(state.current_total_emissions, 429.3810226, 1e-7);
            ASSERT_TRUE(wizard.file().mnuFileSave());
            wizard.closed();
        }
        if (*c.change) Database::open(path).execute(QString::fromLatin1(c.change));
        const std::size_t asked_before = dialogs.asked().size();
        if (c.offered) dialogs.answer_msgbox(msgbox::No);  // Display previous results: no
        PageReport report;
        WizardSession wizard{state, dialogs, progress, settings, &report};
        open_and_run(wizard);
        ASSERT_EQ(report.shown, 1);
        EXPECT_EQ(dialogs.asked().size(), asked_before + (c.offered ? 1 : 0));
        if (c.offered) EXPECT_EQ(dialogs.asked().back().title, "Display previous results");
        EXPECT_NEAR(state.current_total_emissions, 429.3810226, 1e-7);
        EXPECT_FALSE(report.page("report1.htm").contains("(prior to mitigation)"));
        wizard.closed();
        QFile::remove(path);
    }
}

// The dairy farm of 100 cows whose file lacks the row of its share housed (the wizard writes one
// for each line of its quantities grid): opening it says so in the words the headless tool says
// it with, and the run takes it as 0 as the tool does: enteric 100 x 0.117 x 25 = 292.5, housed
// slurry 0, at pasture 100 x (0.002993292 x 25 + 0.00400582 x 298) = 126.856666: 419.356666.
TEST_F(FarmFileReaders, ADataItemWithoutItsQuantityRowIsNamedAndTakenAs0) {
    farm("lacking.kmd", test::kDairyFarmItems, "(1, 100)");
    PageReport report;
    WizardSession wizard{state, dialogs, progress, settings, &report};
    dialogs.answer_msgbox(msgbox::OK);  // Quantities
    open_and_run(wizard);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Quantities");
    EXPECT_EQ(dialogs.asked()[0].prompt,
              kNoQuantityGivenText + QStringLiteral("\nShare of the year dairy cows are housed (%)"));
    ASSERT_EQ(report.shown, 1);
    EXPECT_NEAR(state.current_total_emissions, 419.356666, 1e-7);
    wizard.closed();
}

// The dairy farm of 100 cows on a core whose enteric fermentation's only calculation was deleted
// in administration, its rows removed by hand or "Enteric methane" deleted in Administration >
// Calculations: the run names the ticked component as a calculation it cannot use, in its
// message and above the figures of the pages, and totals the rest, 73.4526896 + 63.428333 =
// 136.8810226 (housed slurry and pasture, worked above).
TEST_F(FarmFileReaders, AComponentWhoseOnlyCalculationWasDeletedIsNamed) {
    for (const auto& delete_calculation : test::enteric_methane_deletions()) {
        QTemporaryDir core_dir;
        state.core_db_path = test::copy_of_shipped_core_db(core_dir).path();
        delete_calculation(state.core_db_path);
        const QString path = farm("dairy.kmd", test::kDairyFarmItems, "(1, 100), (45, 50)");
        const QString named = QStringLiteral(
            "Dairy cows: enteric fermentation, calculation none: the core data gives this "
            "component no calculation, so it is left out");
        PageReport report;
        ScriptedDialogService said;
        WizardSession wizard{state, said, progress, settings, &report};
        said.answer_msgbox(msgbox::OK);  // Missing data
        open_and_run(wizard);
        ASSERT_EQ(said.asked().size(), 1u);
        EXPECT_EQ(said.asked()[0].title, "Missing data");
        EXPECT_TRUE(said.asked()[0].prompt.contains(named));
        ASSERT_EQ(report.shown, 1);
        EXPECT_NEAR(state.current_total_emissions, 136.8810226, 1e-7);
        EXPECT_TRUE(report.page("report1.htm").contains(html_escape(named)));
        wizard.closed();
        QFile::remove(path);
    }
}

}  // namespace
}  // namespace kestran
