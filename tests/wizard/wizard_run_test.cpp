// The wizard's steps on the shipped core database lead to the same results as the headless run
// of the same farm.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <map>

#include "assess_hub.h"
#include "assessment_run.h"
#include "carbon_charts.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "lookup_tables.h"
#include "qt_print.h"
#include "selection_builder.h"
#include "shipped_run.h"
#include "user_database_files.h"
#include "wizard_dairy_run.h"

namespace kestran {
namespace {

// The dairy farm as the wizard's steps take it (`test::WizardDairyRun`).
using WizardRun = test::WizardDairyRun;

// The same dairy farm run headless, with the feed additive class given.
struct HeadlessDairy {
    explicit HeadlessDairy(long long feed_additive = 1) {
        test::select_reference_dairy(wizard, state, feed_additive);
        AssessmentRun headless{state, ctx, wizard, progress, dialogs, settings, nullptr, {}};
        done = assess_hub(headless);
    }
    QTemporaryDir dir;
    ProgramState state = test::shipped_run_state(dir);
    InMemorySelection wizard;
    RunContext ctx;
    SilentProgress progress;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    bool done = false;
};

TEST(WizardRun, TheStepsGiveTheTotalsOfTheHeadlessRun) {
    WizardRun w;
    ASSERT_EQ(w.steps.step(), 5);
    EXPECT_TRUE(w.dialogs.asked().empty());
    AssessmentRun run{w.state, w.ctx, w.selection, w.progress, w.dialogs, w.settings, nullptr, {}};
    ASSERT_TRUE(assess_hub(run));

    HeadlessDairy h;
    ASSERT_TRUE(h.done);

    const Grid& ours = w.ctx.comp.ParentGridDisplay;
    const Grid& theirs = h.ctx.comp.ParentGridDisplay;
    ASSERT_EQ(ours.Rows(), theirs.Rows());
    for (int r = 0; r < ours.Rows(); ++r)
        EXPECT_EQ(test::row_cells(ours, r), test::row_cells(theirs, r)) << r;
    EXPECT_EQ(ours.TextMatrix(ours.Rows() - 1, 6), "429.38");
    EXPECT_DOUBLE_EQ(w.state.current_total_emissions, h.state.current_total_emissions);
    EXPECT_EQ(w.state.calc_count, h.state.calc_count);
}

// The farm feeds 3-NOP, whose annual cost scores 3 (the other levers in use score 0): each
// option's economics give its capital score and the change of its annual score from the class
// in use, and the cost rank is 11 - (capital + change). No additive: 0, 0 - 3 = -3, rank 14;
// nitrate and added fat (3): +0, rank 11; lower crude protein (1 against 0): +1, rank 10;
// floating cover (3 and 1): rank 7; rigid cover (4 and 0): rank 7. The cost page orders them
// by rank, ties kept in the order of the options' share of the total.
TEST(WizardRun, OptionsCostsAreTheChangeFromTheClassesInUse) {
    WizardRun w("N2");
    AssessmentRun run{w.state, w.ctx, w.selection, w.progress, w.dialogs, w.settings, nullptr, {}};
    ASSERT_TRUE(assess_hub(run));
    Grid& options = w.ctx.miti.MitPotMain;
    std::map<QString, QStringList> by_class;
    for (int r = 1; r < options.Rows(); ++r)
        by_class[options.TextMatrix(r, MitPotMainCol::ClassId)] =
            QStringList{options.TextMatrix(r, MitPotMainCol::Economics).section('#', 0, 1),
                        options.TextMatrix(r, MitPotMainCol::CostRank)};
    const std::map<QString, QStringList> expected{{"1", {"0#-3", "14"}},  {"2", {"0#+0", "11"}},
                                                  {"29", {"0#+0", "11"}}, {"30", {"0#+0", "11"}},
                                                  {"27", {"0#+0", "11"}}, {"28", {"0#+1", "10"}},
                                                  {"7", {"0#+0", "11"}},  {"8", {"0#+0", "11"}},
                                                  {"31", {"3#+1", "7"}},  {"32", {"4#+0", "7"}}};
    EXPECT_EQ(by_class, expected);

    options.setCol(MitPotMainCol::CostRank);
    options.Sort(Grid::SortNumericAscending);
    QStringList order;
    for (int r = 1; r < options.Rows(); ++r) order << options.TextMatrix(r, MitPotMainCol::ClassId);
    EXPECT_EQ(order, (QStringList{"31", "32", "28", "30", "29", "2", "27", "7", "8", "1"}));

    // The headless run of the same farm notes the same costs.
    HeadlessDairy h(2);
    ASSERT_TRUE(h.done);
    Grid& theirs = h.ctx.miti.MitPotMain;
    theirs.setCol(MitPotMainCol::CostRank);
    theirs.Sort(Grid::SortNumericAscending);
    EXPECT_EQ(test::grid_cells(options), test::grid_cells(theirs));
}

// The older chart filler reads the workspace's results per parent component; it charts the
// same bars as the one that reads the parent totals grid.
TEST(WizardRun, BothChartFillersChartTheSameBars) {
    WizardRun w;
    AssessmentRun run{w.state, w.ctx, w.selection, w.progress, w.dialogs, w.settings, nullptr, {}};
    ASSERT_TRUE(assess_hub(run));
    CarbonCharts from_grid, from_workspace;
    sum_carbon2(w.ctx.comp.ParentGridDisplay, from_grid, nullptr);
    sum_carbon(w.state, w.ctx.comp.ParentGridID, from_workspace, nullptr);
    const auto& a = from_grid.MSChart1.series;
    const auto& b = from_workspace.MSChart1.series;
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].label, b[i].label);
        EXPECT_NEAR(a[i].value, b[i].value, 0.005) << a[i].label.toStdString();
    }
    EXPECT_EQ(from_grid.MSChart2.series.size(), from_workspace.MSChart2.series.size());
}

}  // namespace
}  // namespace kestran
