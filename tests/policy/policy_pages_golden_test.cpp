// The policy pages byte for byte (line ends aside) against tests/policy/golden/: a new project,
// a practice project with current results and a numbers project.

#include <gtest/gtest.h>

#include "policy_pages.h"
#include "policy_scenario_fixture.h"
#include "report_test_pages.h"
#include "scenario_comparison.h"
#include "scenario_reading.h"

namespace kestran {
namespace {

const QString kGoldenFolder = QStringLiteral("tests/policy/golden/");

class NoView : public PolicyPageView {
  public:
    void show_page(Browser, const QString&) override {}
};

class PolicyPagesGolden : public test::PolicyScenarioTest {
  protected:
    PolicyPagesGolden() : context{folder.dir.path(), folder.writer, view} {}

    // Writes the project, policy and data pages and compares each with `<prefix>_<page>`.
    void expect_pages(PolicyProject& p, const QString& prefix) {
        ASSERT_TRUE(html_policy_project(p, state, context));
        ASSERT_TRUE(show_html_policy(p, context));
        ASSERT_TRUE(print_data_grid(p, context));
        for (const char* name : {"policy_project.htm", "policy.htm", "data_grid.htm"}) {
            const QString page = QString::fromLatin1(name);
            test::expect_golden(folder.read(page), prefix + u'_' + page, kGoldenFolder);
        }
    }

    // The practice project's scenarios read and compared, its data grid entered and its
    // results calculated.
    void practice_with_results() {
        project.project_type = QStringLiteral("1");
        ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
        ASSERT_TRUE(get_future_data(project, state, dialogs, 1));
        ASSERT_TRUE(compare_baseline_future(project, state, dialogs, annual_cost));
        project.Text1 = QStringLiteral("<b>x</b> <a href=a.xx2>y</a>");
        project.List5.AddItem(QStringLiteral("Dairy cows"));
        project.FixedModsData = test::grid_of(3, {{"Slurry cover", "Milk yield", "Milk yield"},
                                                  {"Open store", "25.5", ""},
                                                  {"Covered store", "", "27"}});
        project.recalc_needed = 0;
        project.PolicyRep1Grid =
            test::grid_of(9, {{"", "tCO2", "tCH4", "tN2O", "tCO2e", "tCO2 Sequestration",
                               "Sequestration years", "Other impacts", "Data quality"},
                              {"Baseline", "1", "2", "3", "100", "5", "20", "", "2"},
                              {"Future", "1", "2", "3", "90.5", "5", "20", "", "3"},
                              {"Change", "0", "0", "0", "-9.5", "0", "", "", ""}});
        project.PolicyRep2Grid = test::grid_of(
            10, {{"Circumstance", "Baseline / Future", "tCO2", "tCH4", "tN2O", "tCO2e",
                  "tCO2 Sequestration", "Sequestration years", "Other impacts", "Data quality"},
                 {"Open store", "Baseline", "1", "", "", "100", "", "", "", "2"},
                 {"Open store", "Future", "1", "", "", "90.5", "", "", "", "3"}});
        project.PolicyRep3Grid = test::grid_of(
            10, {{"Component", "Baseline / Future", "tCO2", "tCH4", "tN2O", "tCO2e",
                  "tCO2 Sequestration", "Sequestration years", "Other impacts", "Data quality"},
                 {"Dairy cows", "Baseline", "1", "", "", "100", "", "", "", "2"},
                 {"Dairy cows", "Future", "1", "", "", "90.5", "", "", "", "3"}});
        // Reference 9 has no row; the texts sort by the number they begin with, stably.
        for (const char* id : {"1", "2", "9", "4", "3"})
            project.RefList.AddItem(QString::fromLatin1(id));
    }

    test::PageFolder folder;
    NoView view;
    PolicyPageContext context;
};

TEST_F(PolicyPagesGolden, WelcomePage) {
    ASSERT_TRUE(html_intro(context));
    test::expect_golden(folder.read(QStringLiteral("policy_welcome.htm")),
                        QStringLiteral("policy_welcome.htm"), kGoldenFolder);
}

TEST_F(PolicyPagesGolden, NewProject) {
    state.policy_project_path = folder.path(QStringLiteral("New <project>.kpp"));
    PolicyProject fresh;
    expect_pages(fresh, QStringLiteral("new"));
}

TEST_F(PolicyPagesGolden, PracticeProjectWithCurrentResults) {
    practice_with_results();
    expect_pages(project, QStringLiteral("practice"));

    // The combined type, results to be calculated again.
    project.project_type = QStringLiteral("3");
    project.recalc_needed = 1;
    ASSERT_TRUE(html_policy_project(project, state, context));
    test::expect_golden(folder.read(QStringLiteral("policy_project.htm")),
                        QStringLiteral("combined_policy_project.htm"), kGoldenFolder);
}

TEST_F(PolicyPagesGolden, NumbersProject) {
    project.project_type = QStringLiteral("2");
    ASSERT_TRUE(get_baseline_data(project, state, dialogs, 1));
    project.DataSelectGrid.setRows(3);
    project.DataSelectGrid.setTextMatrix(1, 0, QStringLiteral("Milk yield"));
    set_tick(project.DataSelectGrid, 1, 1);
    project.DataSelectGrid.setTextMatrix(1, 2, QStringLiteral("Milk price"));
    project.DataSelectGrid.setTextMatrix(2, 0, QStringLiteral("Grazing days"));
    project.List5.AddItem(QStringLiteral("Dairy cows"));
    project.FixedModsData = test::grid_of(2, {{"Milk yield", "Milk yield"}, {"25.5", "27"}});
    expect_pages(project, QStringLiteral("numbers"));
}

}  // namespace
}  // namespace kestran
