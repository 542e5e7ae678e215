#include "farm_report.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <optional>

#include "assess_hub.h"
#include "assessment_run.h"
#include "core_test_db.h"
#include "grid_titles.h"
#include "html_report.h"
#include "lookup_tables.h"
#include "qt_print.h"
#include "report_test_pages.h"
#include "selection_builder.h"
#include "shipped_run.h"
#include "user_database_files.h"

namespace kestran {
namespace {

const char* const kPages[] = {"report1.htm",  "report2.htm",  "report3a.htm",
                              "report3b.htm", "report3c.htm", "report4.htm"};

// Result grids made by hand: two parents, two options, one quantity.
struct HandMadeGrids {
    Grid OutputGrid = test::grid_of(4, {titles::OutputGrid});
    Grid ParentGridDisplay =
        test::grid_of(14, {titles::ParentGridDisplay,
                           {"Dairy", "", "", "", "", "", "120", "0", "", "", "2", "10", "", "10"},
                           {"Total", "", "", "", "", "", "120", "0", "", "", "2", "10", "", "10"}});
    Grid CompGridDisplay = test::grid_of(12, {titles::CompGridDisplay});
    // Option 7 has the larger value in every sort column, so every page lists it first.
    Grid MitPotMain = test::grid_of(
        15, {titles::MitPotMain,
             {"Seven", "Dairy", "", "", "", "", "5", "0", "", "", "", "1", "7", "2", "2"},
             {"Eight", "Dairy", "", "", "", "", "1", "0", "", "", "", "1", "8", "1", "1"}});
    Grid QuantMitGrid = test::grid_of(8, {titles::QuantMitGrid});
    FarmLeftOut left_out;
    FarmReportGrids grids() {
        return {OutputGrid, ParentGridDisplay, CompGridDisplay, MitPotMain, QuantMitGrid, left_out};
    }
};

class FarmReport : public testing::Test {
  protected:
    FarmReport() : state(test::state_on(db)) {
        state.current_total_emissions = state.saved_total_emissions = 120;
        state.current_total_sequestration = state.saved_total_sequestration = 0;
        // Both pairs of totals worked with the same warming potentials, the saved ones read from
        // a file whose rows hold a figure wherever the run's do.
        state.saved_totals_gwp = state.current_totals_gwp;
        hand.left_out.saved_totals_lack = QStringList{};
    }
    bool write() {
        return write_farm_report_pages(folder.writer, hand.grids(), state, pairs, folder.dir.path(),
                                       [&](int step) { steps.push_back(step); });
    }
    test::TempCoreDatabase db;
    ProgramState state;
    ListModel pairs;
    HandMadeGrids hand;
    test::PageFolder folder;
    std::vector<int> steps;
};

TEST_F(FarmReport, WritesEveryPageAndLeavesTheOptionsSortedOnTheCombinedRank) {
    ASSERT_TRUE(write());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    for (const char* page : kPages) EXPECT_TRUE(folder.read(page).endsWith("</html>\n")) << page;
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("chart%1.htm").arg(n))));
    EXPECT_EQ(hand.MitPotMain.TextMatrix(1, MitPotMainCol::ClassId), "8");
    EXPECT_EQ(hand.MitPotMain.TextMatrix(2, MitPotMainCol::ClassId), "7");
    EXPECT_EQ(hand.MitPotMain.Col(), 14);
    // Each page lists the largest value of its sort column first.
    const auto first_option = [&](const char* page) {
        const QString text = folder.read(page);
        return text.indexOf("7.xxx") < text.indexOf("8.xxx") ? 7 : 8;
    };
    EXPECT_EQ(first_option("report3a.htm"), 7);
    EXPECT_EQ(first_option("report3b.htm"), 7);
    EXPECT_EQ(first_option("report3c.htm"), 7);
    hand.MitPotMain.setTextMatrix(1, MitPotMainCol::ReductionOfTotal,
                                  "9");  // option 8 now reduces most
    ASSERT_TRUE(write());
    EXPECT_EQ(first_option("report3a.htm"), 8);
}

TEST_F(FarmReport, FarmNameAndTitles) {
    state.current_farm_name = "O'Neil <b>&";
    ASSERT_TRUE(write());
    for (const char* page : kPages)
        EXPECT_TRUE(folder.read(page).contains(
            "<p><font face=Verdana><small><strong>Farm name:</strong>O&#39;Neil &lt;b&gt;&amp;"
            "</small></font></p>\n"))
            << page;
    EXPECT_TRUE(
        folder.read("report1.htm")
            .contains("<strong>Overview: Emissions, sequestration, other impacts and mitigation "
                      "potential</strong>"));
    state.current_farm_name.clear();
    state.no_mitigation = 1;
    ASSERT_TRUE(write());
    for (const char* page : kPages) EXPECT_FALSE(folder.read(page).contains("Farm name:")) << page;
    EXPECT_TRUE(
        folder.read("report1.htm")
            .contains("<strong>Overview: Emissions, sequestration, and other impacts</strong>"));
    EXPECT_TRUE(folder.read("report3a.htm").contains("Seven"));
}

// What the figures leave out stands on every page between its title and its figures, escaped: the
// items of the file the core database lacks, then the calculations the run left out. The Charts
// tab carried no word of it.
TEST_F(FarmReport, EveryPageSaysWhatItsFiguresLeaveOutAboveThem) {
    ASSERT_TRUE(write());
    for (const char* page : kPages) EXPECT_FALSE(folder.read(page).contains("left out")) << page;
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(folder.read(QStringLiteral("chart%1.htm").arg(n))
                        .contains("<body>\n<div id=\"container\""))
            << n;

    hand.left_out.items_not_in_core = {
        "the ticked component code \"S99\" names no component of the core database; it is not "
        "used"};
    hand.left_out.calculations = left_out_notice(
        {"Dairy cows <slurry>, calculation 3: no Emissions row for the modifier key \"-10-\", "
         "left out"});
    ASSERT_TRUE(write());
    const QString block =
        "<p><font face=Verdana><small><strong>These items of the assessment could not be used "
        "and were left out:</strong></small></font></p>\n"
        "<ul>\n<li><font face=Verdana><small>the ticked component code &quot;S99&quot; names no "
        "component of the core database; it is not used</small></font></li>\n</ul>\n"
        "<p><font face=Verdana><small><strong>1 calculation was left out of these totals or "
        "counted as 0.</strong></small></font></p>\n"
        "<p><font face=Verdana><small>These calculations could not be evaluated as written and "
        "were left out, or gave 0:</small></font></p>\n"
        "<ul>\n<li><font face=Verdana><small>Dairy cows &lt;slurry&gt;, calculation 3: no "
        "Emissions row for the modifier key &quot;-10-&quot;, left out</small></font></li>\n"
        "</ul>\n";
    for (const char* page : kPages) {
        const QString text = folder.read(page);
        const qsizetype at = text.indexOf(block);
        ASSERT_GE(at, 0) << page;
        // Below the page's title, above its first table and its note.
        EXPECT_LT(text.indexOf("</strong></small></font></p>\n"), at) << page;
        EXPECT_GT(text.indexOf("<table "), at) << page;
        if (QLatin1String(page) == QLatin1String("report4.htm")) {
            EXPECT_GT(text.indexOf("<strong>Note: </strong>"), at);
        }
    }
    // The Charts tab's pages, which show the same figures, say it in the same words above the
    // chart.
    for (int n = 1; n <= 5; ++n) {
        const QString text = folder.read(QStringLiteral("chart%1.htm").arg(n));
        EXPECT_TRUE(text.contains("<body>\n" + block + "<div id=\"container\"")) << n;
    }
}

TEST_F(FarmReport, TheOutputTableOnlyWithDataRows) {
    ASSERT_TRUE(write());
    EXPECT_FALSE(folder.read("report1.htm").contains("<p></p>"));
    hand.OutputGrid = test::grid_of(4, {titles::OutputGrid, {"Milk", "1000", "0.5", "0"}});
    ASSERT_TRUE(write());
    const QString text = folder.read("report1.htm");
    EXPECT_EQ(text.count("<table "), 2);
    EXPECT_TRUE(text.contains("</table>\n<p></p>\n<table "));
}

TEST_F(FarmReport, PriorToMitigationRule) {
    const struct {
        double current_e, current_s, saved_e, saved_s;
        bool shown;
    } cases[] = {
        {-99, -99, -99, -99, false},  // no calculation since the wizard opened
        {120, 0, 120, 0, false},      // the saved or first calculation itself
        {100, 0, 120, 0, true},
        {120, 5, 120, 0, true},
        // Totals that round alike still differ.
        {120.001, 0, 120.004, 0, true},
    };
    for (const auto& c : cases) {
        state.current_total_emissions = c.current_e;
        state.current_total_sequestration = c.current_s;
        state.saved_total_emissions = c.saved_e;
        state.saved_total_sequestration = c.saved_s;
        EXPECT_EQ(shows_prior_to_mitigation(state, hand.left_out), c.shown)
            << c.current_e << " " << c.saved_e;
        ASSERT_TRUE(write());
        EXPECT_EQ(folder.read("report1.htm").contains("(prior to mitigation)"), c.shown);
    }
}

// Saved totals worked with other warming potentials than the run's stand not beside its totals,
// and the page says so where they would stand: when this wizard's run saved them with 25 / 298
// and Settings then gave 30 / 300, or when the file's saved rows add up to them only with other
// potentials. Nothing is said when the totals are shown, when the rows cannot tell, or when no
// totals changed.
TEST_F(FarmReport, PriorFiguresOnOtherWarmingPotentialsAreWithheldWithAWord) {
    const Gwp before{25, 298}, now{30, 300};
    const struct {
        const char* what;
        std::optional<Gwp> saved_gwp;
        bool file_rows_on_other_potentials;
        double current_e;
        bool shown;
        bool said;
    } cases[] = {
        {"this wizard's run on the earlier potentials", before, false, 485.08, false, true},
        {"the file's rows on other potentials", std::nullopt, true, 485.08, false, true},
        {"the file's rows telling nothing", std::nullopt, false, 485.08, false, false},
        {"the same potentials", now, false, 485.08, true, false},
        {"totals alike", before, false, 442.29, false, false},
    };
    const QString said = QStringLiteral(
        "The figures prior to mitigation are not shown: the saved results were worked with other "
        "warming potentials than these figures (CH4 30, N2O 300), so the two do not compare.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.saved_total_emissions = 442.29;
        state.current_total_emissions = c.current_e;
        state.current_totals_gwp = now;
        state.saved_totals_gwp = c.saved_gwp;
        hand.left_out.saved_totals_on_other_potentials = c.file_rows_on_other_potentials;
        EXPECT_EQ(shows_prior_to_mitigation(state, hand.left_out), c.shown);
        EXPECT_EQ(prior_to_mitigation_withheld(state, hand.left_out), c.said ? said : QString());
        ASSERT_TRUE(write());
        const QString overview = folder.read("report1.htm");
        EXPECT_EQ(overview.contains("(prior to mitigation)"), c.shown);
        EXPECT_EQ(overview.contains(said), c.said);
        // Where the block would stand: below the overview table.
        if (c.said) EXPECT_GT(overview.indexOf(said), overview.lastIndexOf("</table>"));
    }
}

// A run that left a calculation out totalled 402.17 beside a saved 826.29 set down as the figure
// "prior to mitigation", as if mitigation had cut the rest. The saved totals stand beside the
// run's only when both were worked from the same calculations: those a run of this wizard worked
// leave out what it named; those read from the file hold a figure wherever the run's do, as their
// saved rows show, or what they lack is said beside them. Saved rows holding a figure the run's
// lack keep them off the page.
TEST_F(FarmReport, PriorToMitigationOnlyBesideTotalsWorkedFromTheSameCalculations) {
    const QString slurry = QStringLiteral(
        "Dairy cows: housed slurry, calculation 2: no Emissions row for the modifier key "
        "\"-7-27-\", left out");
    const QString pasture = QStringLiteral(
        "Dairy cows: pasture, calculation 1: no Emissions row for the modifier key \"-7-\", "
        "left out");
    const QString not_in_core = QStringLiteral(
        "the ticked component code \"S99\" names no component of the core database; it is not "
        "used");
    const QString enteric = QStringLiteral("Dairy cows: enteric fermentation");
    const QStringList nothing;
    const struct {
        const char* what;
        std::optional<QStringList> saved_left_out;  // nothing: the totals read from the file
        std::optional<QStringList> saved_lack;      // of the file's totals, from their rows
        QStringList calculations;                   // left out by the last run
        QStringList items_not_in_core;
        bool shown;
    } cases[] = {
        {"file totals, whole results", std::nullopt, nothing, {}, {}, true},
        {"file totals, the same left out by both", std::nullopt, nothing, {slurry}, {}, true},
        {"file totals holding what the run left out",
         std::nullopt,
         std::nullopt,
         {slurry},
         {},
         false},
        {"file totals, a code the core lacks",
         std::nullopt,
         std::nullopt,
         {},
         {not_in_core},
         false},
        {"file totals without rows", std::nullopt, std::nullopt, {}, {}, false},
        {"file totals lacking a component", std::nullopt, QStringList{enteric}, {}, {}, true},
        {"this wizard's totals, the same left out", QStringList{slurry}, {}, {slurry}, {}, true},
        {"in another order", QStringList{slurry, pasture}, {}, {pasture, slurry}, {}, true},
        {"the same code the core lacks", QStringList{}, {}, {}, {not_in_core}, true},
        {"one more left out", QStringList{slurry}, {}, {slurry, pasture}, {}, false},
        {"one fewer left out", QStringList{slurry, pasture}, {}, {pasture}, {}, false},
        {"whole totals, then one left out", QStringList{}, {}, {slurry}, {}, false},
    };
    state.current_total_emissions = 402.17;
    state.saved_total_emissions = 826.29;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        state.saved_totals_left_out = c.saved_left_out;
        hand.left_out = {left_out_notice(c.calculations), c.items_not_in_core, c.saved_lack};
        EXPECT_EQ(shows_prior_to_mitigation(state, hand.left_out), c.shown);
        ASSERT_TRUE(write());
        const QString overview = folder.read("report1.htm");
        EXPECT_EQ(overview.contains("(prior to mitigation)"), c.shown);
        EXPECT_EQ(overview.contains(">826.29<"), c.shown);
        // What the saved figure lacks follows it, in the words of the left-out lists.
        const bool lacks = c.shown && c.saved_lack && !c.saved_lack->isEmpty();
        EXPECT_EQ(overview.contains(kPriorTotalsLackText), lacks);
        if (lacks) {
            EXPECT_GT(overview.indexOf("<li><font face=Verdana><small>" + enteric + "</small>"),
                      overview.indexOf(">826.29<"));
        }
    }
}

TEST_F(FarmReport, PriorTotalsRoundHalfToEvenWithTheLocaleSeparator) {
    state.decimal_separator = ",";
    state.current_total_emissions = 100;
    state.saved_total_emissions = 2.675;
    state.saved_total_sequestration = 0.125;
    const QString text = folder.body_of(
        [&](PageWriter& page) { write_prior_to_mitigation_table(page, state, hand.left_out); });
    test::expect_golden(text, "prior_to_mitigation.htm");
}

TEST_F(FarmReport, APageThatCannotBeWrittenStopsTheReportAndIsNamed) {
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("report2.htm"));  // a folder where the page goes
    EXPECT_FALSE(write());
    EXPECT_TRUE(folder.writer.error().contains("report2.htm"));
    EXPECT_FALSE(folder.writer.is_open());
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_FALSE(QFile::exists(folder.path("report4.htm")));
}

// The report of a run: the pages, the window, and what the basket's Apply asks for next.
class HtmlReport : public FarmReport {
  protected:
    ReportFollowUp report(int apply, int do_not_show, int answer = 0) {
        state.do_not_show_miticalc_options = do_not_show;
        HtmlReportActions actions;
        actions.sum_carbon2 = [&] { calls << "sum_carbon2"; };
        actions.progress = [&](int step) { steps.push_back(step); };
        actions.hide_progress_page = [&] { calls << "hide_progress_page"; };
        actions.show_report_window = [&] {
            calls << (QFile::exists(folder.path("report4.htm")) ? "window" : "window too early");
            state.rerun_requested = apply;
        };
        actions.ask_miti_calc_options = [&] {
            calls << "question";
            return answer;
        };
        actions.mark_rerun_pending = [&] { calls << "rerun pending"; };
        return html_report(state, hand.grids(), pairs, folder.dir.path(), folder.writer, dialogs,
                           actions);
    }
    ScriptedDialogService dialogs;
    QStringList calls;
};

TEST_F(HtmlReport, ClosingWithoutApplyEndsTheReport) {
    EXPECT_EQ(report(0, 0), ReportFollowUp::None);
    EXPECT_EQ(calls, (QStringList{"sum_carbon2", "hide_progress_page", "window"}));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(HtmlReport, ApplyCalculatesAgainOrGoesToTheOptionsStep) {
    const QStringList asked{"sum_carbon2", "hide_progress_page", "window", "question",
                            "rerun pending"};
    EXPECT_EQ(report(1, 0, msgbox::No), ReportFollowUp::RunStep);
    EXPECT_EQ(calls, asked);
    calls.clear();
    EXPECT_EQ(report(1, 0, msgbox::Yes), ReportFollowUp::MitigationOptionsStep);
    EXPECT_EQ(calls, asked);
    calls.clear();
    EXPECT_EQ(report(1, 1), ReportFollowUp::RunStep);
    EXPECT_EQ(calls, (QStringList{"sum_carbon2", "hide_progress_page", "window", "rerun pending"}));
}

TEST_F(HtmlReport, APageThatCannotBeWrittenIsNamedAndNoWindowShows) {
    ASSERT_TRUE(QDir(folder.dir.path()).mkdir("report2.htm"));  // a folder where the page goes
    dialogs.answer_msgbox(msgbox::OK);
    EXPECT_EQ(report(1, 0), ReportFollowUp::None);
    EXPECT_EQ(calls, QStringList{"sum_carbon2"});
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, "Save Error");
    EXPECT_TRUE(dialogs.asked()[0].prompt.contains("report2.htm"))
        << dialogs.asked()[0].prompt.toStdString();
}

// The dairy farm run on the shipped core database, with the mitigation search.
class FarmReportOfARun : public testing::Test {
  protected:
    FarmReportOfARun() : state(test::shipped_run_state(dir)) {
        state.show_other_impact_scores = 1;
        test::use_default_colours(state);
        state.current_farm_name = "Home Farm";
        test::select_reference_dairy(wizard, state);
    }
    bool write() {
        return write_farm_report_pages(
            folder.writer,
            {ctx.output.OutputGrid, ctx.comp.ParentGridDisplay, ctx.comp.CompGridDisplay,
             ctx.miti.MitPotMain, ctx.miti.QuantMitGrid},
            state, ctx.impacts.Imp_List, folder.dir.path());
    }
    QTemporaryDir dir;
    ProgramState state;
    RunContext ctx;
    InMemorySelection wizard;
    SilentProgress progress;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    AssessmentRun run{state, ctx, wizard, progress, dialogs, settings, nullptr, {}};
    test::PageFolder folder;
};

TEST_F(FarmReportOfARun, TheDairyFarmsPages) {
    ASSERT_TRUE(assess_hub(run));
    ASSERT_TRUE(write());
    for (const char* page : kPages)
        test::expect_golden(folder.read(page), QStringLiteral("dairy_") + page);
    test::expect_golden(folder.read("chart5.htm"), "dairy_chart5.htm");
}

// A new methane potential and a new run gave a total beside a prior figure worked with the old
// potential, which read as a rise in emissions.
TEST_F(FarmReportOfARun, APriorFigureOnOtherWarmingPotentialsIsLeftOut) {
    ASSERT_TRUE(assess_hub(run));
    const double first_total = state.current_total_emissions;
    state.ch4_gwp = 28;
    ASSERT_TRUE(assess_hub(run));
    ASSERT_GT(state.current_total_emissions, first_total);
    ASSERT_TRUE(write());
    EXPECT_FALSE(folder.read("report1.htm").contains("(prior to mitigation)"));

    // Back on the potentials of the prior figure, a changed farm is set beside it again.
    state.ch4_gwp = 25;
    test::set_quantity(wizard, state, 1, 200);
    ASSERT_TRUE(assess_hub(run));
    ASSERT_NE(state.current_total_emissions, first_total);
    ASSERT_TRUE(write());
    EXPECT_TRUE(folder.read("report1.htm").contains("(prior to mitigation)"));
}

}  // namespace
}  // namespace kestran
