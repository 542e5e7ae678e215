#include "results_navigation.h"

#include <gtest/gtest.h>

#include <QFile>

#include "../reports/report_test_pages.h"
#include "policy_calc_fixture.h"

namespace kestran::test {
namespace {

const QString kGolden = QStringLiteral("tests/policy_calc/golden/");

// Records each page shown, with its text at that moment.
class RecordingView : public PolicyPageView {
  public:
    struct Shown {
        Browser browser;
        QString name;
        QString text;
    };
    void show_page(Browser browser, const QString& path) override {
        shown.push_back({browser, QFileInfo(path).fileName(), page_text(path)});
    }
    std::vector<Shown> shown;
};

class ResultsNavigationTest : public PolicyCalcTest {
  protected:
    ResultsNavigationTest() {
        set_up_worked_project();
        Grid& diff = project.ModGridDiff;
        diff.setRows(2);
        diff.setTextMatrix(0, 0, QStringLiteral("Modifier"));
        diff.setTextMatrix(0, 1, QStringLiteral("Baseline"));
        diff.setTextMatrix(0, 2, QStringLiteral("Future"));
        diff.setTextMatrix(0, 3, QStringLiteral("Economics"));
        diff.setTextMatrix(1, 0, QStringLiteral("Methane-inhibiting feed additive"));
        diff.setTextMatrix(1, 1, QStringLiteral("No additive"));
        diff.setTextMatrix(1, 2, QStringLiteral("3-NOP (3-nitrooxypropanol)"));
        diff.setTextMatrix(1, 3, QStringLiteral("0#+3#"));
    }

    void click(const QString& key, const std::function<void()>& before_change = {}) {
        TreeView1_NodeClick(run, pages, panels, key, before_change);
    }
    const RecordingView::Shown& last() const { return view.shown.back(); }

    PageFolder folder;
    RecordingView view;
    PolicyPageContext pages{folder.dir.path(), folder.writer, view};
    PolicyPanels panels;
};

TEST_F(ResultsNavigationTest, EachNodeShowsOnePanelAndOnlyDataEnablesCopyAndPaste) {
    struct Case {
        const char* key;
        bool browser, builder, data, copy_paste;
        const char* page;
    };
    const Case cases[] = {
        {"D1", false, false, true, true, "data_grid.htm"},
        {"P1", true, false, false, false, "policy_welcome.htm"},
        {"Y1", false, true, false, false, "policy.htm"},
        {"R2", true, false, false, false, "results.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        click(QString::fromLatin1(c.key));
        EXPECT_EQ(panels.WebBrowser1, c.browser);
        EXPECT_EQ(panels.Frame5, c.builder);
        EXPECT_EQ(panels.Data_Frame, c.data);
        EXPECT_EQ(panels.copy_paste_enabled, c.copy_paste);
        EXPECT_EQ(last().name, QString::fromLatin1(c.page));
    }
    state.policy_project_path = folder.path(QStringLiteral("Dairy.kpp"));
    click(QStringLiteral("P1"));
    EXPECT_EQ(last().name, QStringLiteral("policy_project.htm"));
}

TEST_F(ResultsNavigationTest, PolicyNodeSnapshotsTheDataGrids) {
    click(QStringLiteral("Y1"));
    EXPECT_EQ(row_cells(project.FixedModsData_Copy, 1), row_cells(project.FixedModsData, 1));
    EXPECT_EQ(project.FixedModsDataID_Copy.Rows(), 3);
    EXPECT_EQ(project.FixedModsDataID_Copy.TextMatrix(2, 0), QStringLiteral("-2-"));
    EXPECT_EQ(project.FixedModsDataID_Copy.TextMatrix(0, 4), QStringLiteral("F9"));
}

TEST_F(ResultsNavigationTest, StaleResultsShowTheWaitingPageAndRunOnce) {
    click(QStringLiteral("R3"));
    ASSERT_EQ(view.shown.size(), 2u);
    EXPECT_TRUE(view.shown[0].text.contains(QStringLiteral("Calculating please wait...")));
    EXPECT_TRUE(view.shown[0].text.endsWith(QStringLiteral("</body>\n</html>\n")));
    EXPECT_EQ(project.recalc_needed, 0);
    EXPECT_EQ(project.PolicyRep2Grid.Rows(), 5);

    project.PolicyRep2Grid.setTextMatrix(1, 2, QStringLiteral("kept"));
    click(QStringLiteral("R3"));
    ASSERT_EQ(view.shown.size(), 3u);
    EXPECT_TRUE(last().text.contains(QStringLiteral(">kept<")));
}

// The caller's step before a change (the window sets the project aside, which takes a while on a
// large project) comes once per click, before the project changes, and on a click that
// calculates only once the waiting page is up.
TEST_F(ResultsNavigationTest, TheStepBeforeAChangeComesOnceAndAfterTheWaitingPage) {
    const struct {
        const char* key;
        int stale;
        std::size_t pages_before;  // pages shown when the step comes
    } cases[] = {{"P1", 1, 0}, {"Y1", 1, 0}, {"D1", 1, 0}, {"R2", 0, 0}, {"R3", 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        project.recalc_needed = c.stale;
        project.FixedModsData_Copy = Grid(2, 2);
        project.PolicyRep2Grid = Grid(1, 1);
        view.shown.clear();
        int steps = 0;
        click(QString::fromLatin1(c.key), [&] {
            ++steps;
            EXPECT_EQ(view.shown.size(), c.pages_before);
            if (c.pages_before > 0) {
                EXPECT_TRUE(view.shown[0].text.contains(QStringLiteral("Calculating please wait")));
            }
            EXPECT_EQ(project.FixedModsData_Copy.Rows(), 2);
            EXPECT_EQ(project.PolicyRep2Grid.Rows(), 1);
        });
        EXPECT_EQ(steps, 1);
    }
    EXPECT_EQ(project.PolicyRep2Grid.Rows(), 5);
}

TEST_F(ResultsNavigationTest, ClicksWhileTheCalculationRunsAreIgnored) {
    int ignored = 0;
    progress.on_events = [&] {
        const std::size_t before = view.shown.size();
        click(QStringLiteral("D1"));
        ignored += view.shown.size() == before ? 1 : 0;
    };
    click(QStringLiteral("R1"));
    EXPECT_EQ(ignored, 4);
    EXPECT_TRUE(panels.WebBrowser1);
    EXPECT_FALSE(panels.copy_paste_enabled);
}

// A breakdown by circumstances of 620 rows (310 circumstances): "Results" shows the first 100
// with a note naming the page of the whole table; "By Circumstances" shows 250 at a time, with
// links to the next and previous rows, and from the first rows again when chosen anew; the
// second part starts on a baseline row, its name beside the pair. The notes count
// circumstances, each a baseline and a future row; "By Components" counts components.
TEST_F(ResultsNavigationTest, TheBreakdownPagesShowALargeTableAPartAtATime) {
    click(QStringLiteral("R1"));
    Grid& breakdown = project.PolicyRep2Grid;
    breakdown.setRows(621);
    for (int r = 1; r < breakdown.Rows(); ++r) {
        breakdown.setTextMatrix(r, 0, QStringLiteral("circumstance %1").arg((r + 1) / 2));
        breakdown.setTextMatrix(r, 1, QStringLiteral("r%1").arg(r));
    }
    const auto has = [&](const char* text) { return last().text.contains(QLatin1String(text)); };
    click(QStringLiteral("R1"));
    EXPECT_TRUE(has(">r100<"));
    EXPECT_FALSE(has(">r101<"));
    EXPECT_TRUE(
        has("Circumstances 1 to 50 of 310 are shown here. The whole table is on the By "
            "Circumstances page of the results, a part at a time."));
    EXPECT_FALSE(has("function.xx7"));

    click(QStringLiteral("R3"));
    EXPECT_TRUE(has(">r1<") && has(">r250<"));
    EXPECT_FALSE(has(">r251<"));
    EXPECT_TRUE(has("Circumstances 1 to 125 of 310<span class=paging_link> &nbsp; <a "
                    "href=function.xx7>Next rows</a></span>"));
    EXPECT_FALSE(has("Previous rows"));

    view.pages.next_rows();
    click(QStringLiteral("R3"));
    EXPECT_FALSE(has(">r250<"));
    EXPECT_TRUE(has(">r251<") && has(">r500<"));
    EXPECT_FALSE(has(">r501<"));
    EXPECT_TRUE(has("<td valign=top rowspan=2><font face=Verdana><small><small>circumstance "
                    "126</small></small></font></td>"));
    EXPECT_TRUE(
        has("<span class=paging_link><a href=function.xx8>Previous rows</a> &nbsp; </span>"
            "Circumstances 126 to 250 of 310<span class=paging_link> &nbsp; <a "
            "href=function.xx7>Next rows</a></span>"));

    view.pages.next_rows();
    click(QStringLiteral("R3"));
    EXPECT_TRUE(has(">r501<") && has(">r620<"));
    EXPECT_TRUE(
        has("<span class=paging_link><a href=function.xx8>Previous rows</a> &nbsp; </span>"
            "Circumstances 251 to 310 of 310</"));

    project.PolicyRep3Grid = breakdown;
    view.pages.show_first_rows();
    click(QStringLiteral("R4"));
    EXPECT_TRUE(has("Components 1 to 125 of 310<span class=paging_link> &nbsp; <a "
                    "href=function.xx7>Next rows</a></span>"));
}

TEST_F(ResultsNavigationTest, ResultsPagesOfTheWorkedProject) {
    for (const char* key : {"R1", "R2", "R3", "R4", "R5"}) {
        click(QString::fromLatin1(key));
        expect_golden(last().text, QStringLiteral("results_%1.htm").arg(QLatin1String(key)),
                      kGolden);
    }
}

TEST_F(ResultsNavigationTest, NumbersProjectNotesAndEscapedTexts) {
    project.project_type = QStringLiteral("2");
    // A numbers project's future is its baseline with other numbers: it chooses the baseline's
    // additive, which each row's own class stands for, so the figures stay the worked ones.
    project.CompGridID_Future.setTextMatrix(1, 1, QStringLiteral("-1-"));
    Grid& items = project.DataSelectGrid;
    items.setRows(5);
    const char* const notes[] = {"Feed costs <b>&amp; labour", "Unknown", "", "Not chosen"};
    for (int r = 1; r <= 4; ++r) {
        items.setTextMatrix(r, 0, QStringLiteral("Item %1").arg(r));
        items.setTextMatrix(r, 3, QString::fromLatin1(notes[r - 1]));
        if (r < 4) set_tick(items, r, 1);
    }
    project.MSFlexGrid3.setTextMatrix(3, 1, QStringLiteral("<b>& Region"));
    click(QStringLiteral("R2"));
    expect_golden(last().text, QStringLiteral("results_numbers_R2.htm"), kGolden);
}

// Runs that leave the first circumstance's enteric methane out of the totals, or count it as 0,
// with the worked project's future of 40 cows on no additive and 60 on 3-NOP (0.0819 t CH4 a
// cow): an "No additive" factor that is no number leaves out the 100 baseline and the 40 future
// cows: baseline 0 t CH4, future 60 x 0.0819 = 4.914. A stored cell of 1.797E+308 baseline cows
// at 10 t a cow overflows, which counts 0: baseline 0, future 40 x 10 + 4.914 = 404.914. Each
// results page, and the project page that shows the results, says so above its figures in the
// words of the run's one message, which comes once; its figures are the run's.
// How the runs name the enteric methane written `equation`, left out for a value it multiplies by
// the constant e; `quoted` is the value and its "e".
QString times_e_named(const char* equation, const char* quoted) {
    return QStringLiteral(
               "Dairy cows: enteric fermentation, calculation 17: the equation \"%1\" cannot be "
               "evaluated: \"%2\" is a value followed by \"e\" with no operator between them, "
               "which the evaluator reads as the value times the constant e: it has no exponent "
               "notation (\"1e-5\" reads 1 times e minus 5); write numbers in plain digits, and "
               "\"*e\" where the constant is meant; left out")
        .arg(QLatin1String(equation), QLatin1String(quoted));
}

// The enteric methane written ~1~/(~1~-100)*CH4 divides the first circumstance's 100 baseline
// cows by 0, which counts 0 (and the second's 0 cows give 0/-100 = 0): baseline 0, future
// 40/-60 x 0.117 + 60/-40 x 0.0819 = -0.078 - 0.12285 = -0.20085. Written with a value
// followed by "e", which the evaluator multiplies by the constant e (1e-400 is 1 x e - 400,
// 0.117E-3 is 0.117 x e - 3, a blank between or not), it is left out: 0 and 0.
TEST_F(ResultsNavigationTest, EveryResultsPageNamesTheCalculationsItsFiguresLeaveOut) {
    const struct {
        const char* label;
        const char* equation;       // of the enteric methane
        const char* factor;         // the "No additive" factor, t CH4 a cow
        const char* baseline_cows;  // of the first circumstance
        QString named;
        const char* future_ch4;
    } cases[] = {
        {"a factor that is no number", "~1~*CH4", "'abc'", "100",
         "Dairy cows: enteric fermentation, calculation 17: its factor \"CH4\" in the Emissions "
         "row for \"-1-\" holds no number it can read; left out",
         "4.91"},
        {"an overflow", "~1~*CH4", "10", "1.797E+308",
         "Dairy cows: enteric fermentation, calculation 17: gave 0 (Overflow)", "404.91"},
        {"a division by zero", "~1~/(~1~-100)*CH4", "0.117", "100",
         "Dairy cows: enteric fermentation, calculation 17: gave 0 (Division by zero)", "-0.2"},
        {"a number in exponent form", "~1~*CH4*1e-400", "0.117", "100",
         times_e_named("~1~*CH4*1e-400", "1e"), "0"},
        {"a number in exponent form behind a blank", "~1~*CH4*1 e-400", "0.117", "100",
         times_e_named("~1~*CH4*1 e-400", "1 e"), "0"},
        {"the factor followed by E-3", "~1~*CH4E-3", "0.117", "100",
         times_e_named("~1~*CH4E-3", "CH4E"), "0"},
        {"a doubled sign after the e", "~1~*CH4*1e+-400", "0.117", "100",
         times_e_named("~1~*CH4*1e+-400", "1e"), "0"},
    };
    const QString summary =
        QStringLiteral("1 calculation was left out of these totals or counted as 0.");
    const QString heading = QStringLiteral(
        "These calculations could not be evaluated as written and were left out, or gave 0:");
    state.policy_project_path = folder.path(QStringLiteral("Dairy.kpp"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        core.exec(QStringLiteral("UPDATE [Emissions] SET [CH4] = %1 WHERE [Modifiers] = '-1-'")
                      .arg(QLatin1String(c.factor)));
        core.exec(QStringLiteral("UPDATE [Calculations] SET [Equation] = '%1' WHERE [Calc ID] = 17")
                      .arg(QLatin1String(c.equation)));
        project.FixedModsData.setTextMatrix(1, 1, QLatin1String(c.baseline_cows));
        project.recalc_needed = 1;
        const QString& named = c.named;
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        for (const char* key : {"R2", "R1", "R3", "R4", "R5", "P1"}) {
            SCOPED_TRACE(key);
            click(QString::fromLatin1(key));
            const QString& page = last().text;
            const qsizetype said = page.indexOf(
                QStringLiteral("<p><font face=Verdana><small><strong>") + summary +
                QStringLiteral("</strong></small></font></p>\n<p><font face=Verdana><small>") +
                heading + QStringLiteral("</small></font></p>\n<ul>\n<li><font face=Verdana><small>") +
                named.toHtmlEscaped() + QStringLiteral("</small></font></li>\n</ul>\n"));
            ASSERT_GE(said, 0) << page.toStdString();
            const qsizetype figures = page.indexOf(QStringLiteral("<table border=1"));
            EXPECT_TRUE(figures < 0 || said < figures);
        }
        EXPECT_EQ(project.PolicyRep1Grid.TextMatrix(1, 2), QStringLiteral("0"));
        EXPECT_EQ(project.PolicyRep1Grid.TextMatrix(2, 2), QLatin1String(c.future_ch4));
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        EXPECT_EQ(dialogs.asked().back().title, QStringLiteral("Missing data"));
        EXPECT_EQ(dialogs.asked().back().prompt,
                  summary + QStringLiteral("\n\n") + heading + QStringLiteral("\n\n") + named);
    }
    // Whole results say nothing of the kind.
    core.exec(QStringLiteral("UPDATE [Emissions] SET [CH4] = 0.117 WHERE [Modifiers] = '-1-'"));
    core.exec(QStringLiteral("UPDATE [Calculations] SET [Equation] = '~1~*CH4' WHERE [Calc ID] = 17"));
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("100"));
    project.recalc_needed = 1;
    click(QStringLiteral("R2"));
    EXPECT_FALSE(last().text.contains(QStringLiteral("left out")));
    EXPECT_TRUE(project.calculations_left_out.empty());
}

TEST_F(ResultsNavigationTest, NoReferencesShowNone) {
    project.FixedModsData.setRows(1);
    project.recalc_needed = 1;
    click(QStringLiteral("R5"));
    EXPECT_TRUE(last().text.contains(
        QStringLiteral("<li><font face=Verdana><small>None</small></font></li>")));
    EXPECT_EQ(project.RefList.ListCount(), 0);
}

}  // namespace
}  // namespace kestran::test
