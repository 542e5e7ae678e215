#include "policy_window_calculation.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include "../reports/report_test_pages.h"
#include "policy_calc_fixture.h"
#include "settings_store.h"

namespace kestran::test {
namespace {

// Records each page shown, with its text at that moment.
class PageRecorder : public PolicyPageView {
  public:
    void show_page(Browser browser, const QString& path) override {
        shown << QStringLiteral("%1 %2")
                     .arg(browser == Browser::WebBrowser1 ? 1 : 2)
                     .arg(QFileInfo(path).fileName());
        texts << page_text(path);
    }
    QStringList shown;
    QStringList texts;
};

// The window's calculation over the worked project, as the policy window holds it.
class PolicyWindowCalculationTest : public PolicyCalcTest {
  protected:
    PolicyWindowCalculationTest() { set_up_worked_project(); }

    PolicyNodePanel click(const char* key) {
        return calculation.node_click(project, QString::fromLatin1(key));
    }

    PageFolder folder;
    PageRecorder view;
    SettingsStore settings;
    PolicyWindowCalculation calculation{state, dialogs,      settings, progress, folder.dir.path(),
                                        view,  fixed_stamp()};
};

TEST_F(PolicyWindowCalculationTest, ResultsNodesShowTheWorkedFigures) {
    struct Case {
        const char* key;
        QStringList figures;
    };
    const Case cases[] = {
        {"R1", {"321.53", "-58.46", "-18.2%", "-1.17%", "No additive"}},
        {"R2", {"321.53", "-58.46", "-18.2%"}},
        {"R3", {"122.85", "Methane-inhibiting feed additive: No additive"}},
        {"R4", {"29.03", "292.5"}},
        {"R5", {"2015 Hristov et al., 3-NOP in dairy cows"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PolicyNodePanel shown = click(c.key);
        EXPECT_EQ(shown.panel, PolicyPanel::Page);
        EXPECT_FALSE(shown.edit_commands_enabled);
        ASSERT_FALSE(view.shown.isEmpty());
        EXPECT_EQ(view.shown.last(), QStringLiteral("1 results.htm"));
        for (const QString& figure : c.figures)
            EXPECT_TRUE(view.texts.last().contains(figure)) << figure.toStdString();
    }
    EXPECT_EQ(project.recalc_needed, 0);
}

TEST_F(PolicyWindowCalculationTest, OtherNodesShowTheirPanels) {
    struct Case {
        const char* key;
        PolicyPanel panel;
        bool edit;
        const char* page;
    };
    const Case cases[] = {
        {"D1", PolicyPanel::Data, true, "1 data_grid.htm"},
        {"Y1", PolicyPanel::Builder, false, "2 policy.htm"},
        {"P1", PolicyPanel::Page, false, "1 policy_welcome.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const PolicyNodePanel shown = click(c.key);
        EXPECT_EQ(shown.panel, c.panel);
        EXPECT_EQ(shown.edit_commands_enabled, c.edit);
        EXPECT_EQ(view.shown.last(), QString::fromLatin1(c.page));
    }
    EXPECT_TRUE(view.texts[0].contains(QStringLiteral("10000")));
    EXPECT_EQ(project.recalc_needed, 1);
}

TEST_F(PolicyWindowCalculationTest, AStaleClickShowsTheWaitingPageAndRunsOnce) {
    click("R2");
    ASSERT_EQ(view.shown.size(), 2);
    EXPECT_TRUE(view.texts[0].contains(QStringLiteral("Calculating please wait...")));
    EXPECT_EQ(progress.history[QStringLiteral("ProgressBar2")].front(), 0);
    const std::size_t steps = progress.history[QStringLiteral("ProgressBar2")].size();

    click("R1");
    click("R5");
    EXPECT_EQ(view.shown.size(), 4);
    EXPECT_FALSE(view.texts[2].contains(QStringLiteral("Calculating please wait...")));
    EXPECT_EQ(progress.history[QStringLiteral("ProgressBar2")].size(), steps);

    // An edit makes the results stale again: the next results click runs once more.
    project.FixedModsData.setTextMatrix(2, 2, QStringLiteral("100"));
    project.recalc_needed = 1;
    click("R3");
    EXPECT_TRUE(view.texts[4].contains(QStringLiteral("Calculating please wait...")));
    EXPECT_GT(progress.history[QStringLiteral("ProgressBar2")].size(), steps);
    EXPECT_TRUE(view.texts.last().contains(QStringLiteral("204.75")));
}

// After 1E+64 baseline cows the results show 1E+64 x 0.117 x 25 = 2.925E+64 tCO2e. A value the
// calculation then refuses (one whose totals, or one that itself, go beyond a double's range)
// leaves those figures in the result grids; every results node then shows, in their place, that
// the results are out of date and the message that said why, with the link to the data. The
// message comes once: the project as it stands is not calculated again until it is edited. Once
// the value is mended the results are calculated again: 100 cows give the worked 321.53.
TEST_F(PolicyWindowCalculationTest, ARefusedCalculationShowsTheResultsOutOfDateAndWhy) {
    use_separator(QStringLiteral("."));
    project.FixedModsData.setTextMatrix(0, 1, QStringLiteral("Dairy cows (Baseline)"));
    const struct {
        const char* label;
        QString value;
        QString why;
    } cases[] = {
        {"totals beyond range", QStringLiteral("1") + QString(308, u'0'),
         QStringLiteral("The totals of these data go beyond the range of numbers")},
        {"a value beyond range", QStringLiteral("1e309"), QStringLiteral("Dairy cows (Baseline)")},
    };
    const auto edit_cows = [&](const QString& value) {
        project.FixedModsData.setTextMatrix(1, 1, value);
        project.recalc_needed = 1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        edit_cows(QStringLiteral("1E+64"));
        click("R2");
        ASSERT_TRUE(view.texts.last().contains(QStringLiteral("2.925E+64")));

        edit_cows(c.value);
        dialogs.answer_msgbox(msgbox::OK);
        const std::size_t asked = dialogs.asked().size();
        for (const char* key : {"R1", "R2", "R3", "R4", "R5", "R1"}) {
            SCOPED_TRACE(key);
            EXPECT_EQ(click(key).panel, PolicyPanel::Page);
            EXPECT_EQ(dialogs.asked().size(), asked + 1);
            EXPECT_EQ(view.shown.last(), QStringLiteral("1 results.htm"));
            const QString& page = view.texts.last();
            EXPECT_TRUE(page.contains(QStringLiteral("Results out of date")));
            EXPECT_TRUE(page.contains(c.why)) << page.toStdString();
            EXPECT_TRUE(page.contains(QStringLiteral("<a href=function.xx4>Edit data</a>")));
            // The refusal names the cell's circumstance ("No additive"); the scenario table,
            // which names the future's 3-NOP, is gone with the figures.
            for (const char* old : {"2.925E+64", "1.17E+63", "3-NOP", "Hristov"})
                EXPECT_FALSE(page.contains(QLatin1String(old))) << old;
            EXPECT_EQ(project.recalc_needed, 2);
        }
        EXPECT_TRUE(dialogs.asked().back().prompt.contains(c.why));
        // The project page offers the calculation, without the figures.
        state.policy_project_path = folder.path(QStringLiteral("Dairy.kpp"));
        click("P1");
        EXPECT_TRUE(
            view.texts.last().contains(QStringLiteral("<a href=function.xx5>Calculate results</a>")));
        EXPECT_FALSE(view.texts.last().contains(QStringLiteral("2.925E+64")));
        state.policy_project_path.clear();
    }
    edit_cows(QStringLiteral("100"));
    click("R2");
    EXPECT_TRUE(view.texts.last().contains(QStringLiteral("321.53")));
    EXPECT_FALSE(view.texts.last().contains(QStringLiteral("Results out of date")));
    EXPECT_EQ(project.recalc_needed, 0);
}

TEST_F(PolicyWindowCalculationTest, ClicksWhileRunningDoNothing) {
    EXPECT_FALSE(calculation.running());
    int while_running = 0;
    qsizetype pages_before = 0;
    progress.on_events = [&] {
        EXPECT_TRUE(calculation.running());
        pages_before = view.shown.size();
        click("R1");
        click("D1");
        EXPECT_EQ(view.shown.size(), pages_before);
        ++while_running;
    };
    click("R1");
    EXPECT_GT(while_running, 0);
    EXPECT_FALSE(calculation.running());
    // The waiting page and one results page: the clicks inside the run added none.
    EXPECT_EQ(view.shown, (QStringList{"1 results.htm", "1 results.htm"}));
}

// A key grid shorter than the data grid makes the run read past its end: the failure reaches the
// user as one message, and the project (whose empty data cells the run would fill with "0") is
// left as it was, still waiting for a calculation.
TEST_F(PolicyWindowCalculationTest, AFailingCalculationIsShownAndChangesNothing) {
    project.FixedModsDataID.setRows(1);
    const Grid data_before = project.FixedModsData;
    dialogs.answer_msgbox(msgbox::OK);
    const PolicyNodePanel shown = click("R1");
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].title, QStringLiteral("Calculation failed"));
    EXPECT_EQ(shown.panel, PolicyPanel::Page);
    EXPECT_EQ(view.shown.last(), QStringLiteral("1 policy_welcome.htm"));
    EXPECT_TRUE(project.FixedModsData.TextMatrix(2, 1).isEmpty());
    EXPECT_EQ(test::grid_cells(project.FixedModsData), test::grid_cells(data_before));
    EXPECT_EQ(project.PolicyRep1Grid.Rows(), 1);
    EXPECT_EQ(project.recalc_needed, 1);
    EXPECT_FALSE(calculation.running());
    EXPECT_FALSE(progress.shown[QStringLiteral("ProgressBar2")]);
}

// "Calculate results" with the first circumstance's baseline cows holding a text that is no
// number: counted as 0 cows the baseline would fall from 11.7 to 0 t CH4 and the change turn
// positive; the calculation refuses to start instead, naming the cell, and shows no results.
// With the 100 cows put back it gives the worked 321.53 t CO2e.
TEST_F(PolicyWindowCalculationTest, CalculateResultsRefusesADataCellThatIsNoNumberInWords) {
    project.FixedModsData.setTextMatrix(0, 1, QStringLiteral("Dairy cows (Baseline)"));
    for (const char* text : {"1 000", "abc", "NaN", "inf", "100%", "1.5.5", "0x10", "100abc",
                             "-5"}) {
        SCOPED_TRACE(text);
        project.FixedModsData.setTextMatrix(1, 1, QString::fromLatin1(text));
        project.recalc_needed = 1;
        const std::size_t asked = dialogs.asked().size();
        dialogs.answer_msgbox(msgbox::OK);
        click("R1");
        ASSERT_EQ(dialogs.asked().size(), asked + 1);
        const ScriptedDialogService::Asked& said = dialogs.asked().back();
        EXPECT_EQ(said.title, QStringLiteral("Cannot proceed"));
        EXPECT_TRUE(said.prompt.startsWith(
            QStringLiteral("The value \"%1\" for \"Dairy cows (Baseline)\" in row 1 "
                           "(Methane-inhibiting feed additive: No additive) is ")
                .arg(QString::fromLatin1(text))))
            << said.prompt.toStdString();
        EXPECT_EQ(project.PolicyRep1Grid.Rows(), 1);
        EXPECT_EQ(project.recalc_needed, 2);
        EXPECT_FALSE(view.texts.last().contains(QStringLiteral("321.53")));
    }
    project.FixedModsData.setTextMatrix(1, 1, QStringLiteral("100"));
    project.recalc_needed = 1;
    click("R1");
    EXPECT_EQ(view.shown.last(), QStringLiteral("1 results.htm"));
    EXPECT_TRUE(view.texts.last().contains(QStringLiteral("321.53")));
    EXPECT_EQ(project.recalc_needed, 0);
}

TEST_F(PolicyWindowCalculationTest, VariationRowsAndFactorsComeFromTheCalculation) {
    project.FixedModsData = Grid(1, 1);
    project.FixedModsDataID = Grid(1, 1);
    calculation.generate_fixed_mod_variations(project);
    ASSERT_EQ(project.FixedModsDataID.Rows(), 3);
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(1, 0), QStringLiteral("-1-"));
    EXPECT_EQ(project.FixedModsDataID.TextMatrix(2, 0), QStringLiteral("-2-"));
    EXPECT_EQ(project.FixedModsData.TextMatrix(0, 0),
              QStringLiteral("Methane-inhibiting feed additive"));
}

}  // namespace
}  // namespace kestran::test
