/*
 * Tests LauncherBar, a model of a bar of three stacked headers (farm, policy, toolbox), each over
 * a list that slides open or shut. header_click and open_remembered start a movement. Each step()
 * moves a sliding list 500 twips and returns whether anything still moves, so a caller steps until
 * it returns false. set_open_height gives the full list height and also resizes lists already
 * shown. An item chosen with the mouse runs only on the release after a press and returns a pair;
 * Enter runs an item at once.
 */
#include "launcher_bar.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// 3200 is six steps of 500 plus 200, so opening goes 500, 1000 … 3000 and then 3200.
constexpr int kOpen = 3200;  // not a multiple of the step: the last step is cut short

// An admin bar has one more toolbox item: 3 instead of 2.
LauncherBar bar_laid_out(bool admin = false) {
    LauncherBar bar(admin);
    bar.set_open_height(kOpen);
    return bar;
}

void run_out(LauncherBar& bar) {
    // Steps until the bar settles; the 100-tick cap fails the test on a bar that never stops.
    for (int ticks = 0; bar.step(); ++ticks) ASSERT_LT(ticks, 100);
}

TEST(LauncherBar, StartsClosedAndStacked) {
    LauncherBar bar = bar_laid_out();
    const auto stack = bar.stack();
    // The headers are 375 twips apart, and the description sits under the third at 1125;
    // open_section() 0 means no section is open.
    EXPECT_EQ(stack.header_top[LauncherBar::kFarm], 0);
    EXPECT_EQ(stack.header_top[LauncherBar::kPolicy], 375);
    EXPECT_EQ(stack.header_top[LauncherBar::kToolbox], 750);
    EXPECT_EQ(stack.description_top, 1125);
    EXPECT_EQ(bar.open_section(), 0);
    EXPECT_FALSE(bar.moving());
    EXPECT_EQ(bar.items(LauncherBar::kToolbox).size(), 2u);
    EXPECT_EQ(bar_laid_out(true).items(LauncherBar::kToolbox).size(), 3u);
}

TEST(LauncherBar, OpensAndClosesAtFiveHundredTwipsATick) {
    LauncherBar bar = bar_laid_out();
    bar.header_click(LauncherBar::kToolbox);
    std::vector<int> heights;
    while (bar.step()) heights.push_back(bar.section(LauncherBar::kToolbox).list_height);
    // The step that reaches the full height returns false, so the last height is read after the
    // loop.
    heights.push_back(bar.section(LauncherBar::kToolbox).list_height);
    EXPECT_EQ(heights, std::vector<int>({500, 1000, 1500, 2000, 2500, 3000, 3200}));
    EXPECT_TRUE(bar.section(LauncherBar::kToolbox).visible);
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).tooltip, "Click to close");
    // The open list sits under the toolbox header at 1125 and pushes the description down by its
    // height.
    EXPECT_EQ(bar.stack().description_top, 1125 + kOpen);
    EXPECT_EQ(bar.stack().list_top[LauncherBar::kToolbox], 1125);

    // A click on a header that is sliding open changes nothing.
    LauncherBar sliding = bar_laid_out();
    sliding.header_click(LauncherBar::kFarm);
    sliding.step();
    // A second click while the list is still opening is ignored, and it still ends at kOpen.
    sliding.header_click(LauncherBar::kFarm);
    run_out(sliding);
    EXPECT_EQ(sliding.section(LauncherBar::kFarm).list_height, kOpen);

    bar.header_click(LauncherBar::kToolbox);
    bar.step();
    // Closing goes down 500 a tick from 3200, so one step gives 2700; the list stays visible until
    // its height reaches 0.
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).list_height, 2700);
    EXPECT_TRUE(bar.section(LauncherBar::kToolbox).visible);
    run_out(bar);
    EXPECT_FALSE(bar.section(LauncherBar::kToolbox).visible);
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).list_height, 0);
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).tooltip, "Click to open");
}

TEST(LauncherBar, TheOpeningSectionClosesTheOpenOne) {
    LauncherBar bar = bar_laid_out();
    bar.open_remembered(LauncherBar::kFarm);
    run_out(bar);
    bar.header_click(LauncherBar::kToolbox);
    bar.step();
    // Both slide at once.
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).list_height, 500);
    EXPECT_EQ(bar.section(LauncherBar::kFarm).list_height, kOpen - 500);
    run_out(bar);
    EXPECT_EQ(bar.section(LauncherBar::kToolbox).list_height, kOpen);
    EXPECT_FALSE(bar.section(LauncherBar::kFarm).visible);
    EXPECT_EQ(bar.open_section(), LauncherBar::kToolbox);
}

TEST(LauncherBar, TwoOpeningAtOnceEndWithOneOpen) {
    LauncherBar bar = bar_laid_out();
    bar.header_click(LauncherBar::kPolicy);
    bar.step();
    bar.step();
    // Farm is clicked while Policy is opening at 1000; Policy then closes, and only Farm ends
    // open.
    bar.header_click(LauncherBar::kFarm);
    run_out(bar);
    EXPECT_EQ(bar.section(LauncherBar::kFarm).list_height, kOpen);
    EXPECT_FALSE(bar.section(LauncherBar::kPolicy).visible);
}

TEST(LauncherBar, AClosingSectionClickedTurnsRound) {
    LauncherBar bar = bar_laid_out();
    bar.open_remembered(LauncherBar::kPolicy);
    run_out(bar);
    bar.header_click(LauncherBar::kPolicy);
    bar.step();
    // Clicking a section that is closing turns it round, and it opens fully again.
    bar.header_click(LauncherBar::kPolicy);
    run_out(bar);
    EXPECT_EQ(bar.section(LauncherBar::kPolicy).list_height, kOpen);
    EXPECT_TRUE(bar.section(LauncherBar::kPolicy).visible);
}

TEST(LauncherBar, ResizingGivesVisibleListsTheNewHeight) {
    LauncherBar bar = bar_laid_out();
    bar.open_remembered(LauncherBar::kFarm);
    run_out(bar);
    bar.set_open_height(2000);
    // The new height applies at once, with no stepping, to the visible list; closed lists stay at
    // 0.
    EXPECT_EQ(bar.section(LauncherBar::kFarm).list_height, 2000);
    EXPECT_EQ(bar.section(LauncherBar::kPolicy).list_height, 0);
}

TEST(LauncherBar, RememberedSectionsOpenAtStart) {
    for (int pane : {0, 1, 2, 3, 4, -1}) {
        LauncherBar bar = bar_laid_out();
        bar.open_remembered(pane);
        run_out(bar);
        // Only panes 1 to 3 open; 0, 4 and -1 leave every section closed.
        EXPECT_EQ(bar.open_section(), pane >= 1 && pane <= 3 ? pane : 0) << pane;
    }
}

TEST(LauncherBar, AClickRunsOnceOnRelease) {
    LauncherBar bar = bar_laid_out();
    bar.mouse_press();
    bar.item_click(LauncherBar::kFarm, 2);
    // The item's description is shown on the click, before the release runs it.
    EXPECT_EQ(bar.description(),
              "Create new farm assessment: \n\rThis will activate the farm assessment wizard to "
              "create a new farm assessment.");
    EXPECT_EQ(bar.mouse_release(), std::make_pair(3, 2));
    // A release runs the pressed item only once; a second release returns nothing.
    EXPECT_EQ(bar.mouse_release(), std::nullopt);

    // A selection without a press (the keyboard's arrows) runs nothing on release.
    bar.item_click(LauncherBar::kToolbox, 1);
    EXPECT_EQ(bar.mouse_release(), std::nullopt);
    // A press on the bare list, then a release: nothing.
    bar.mouse_press();
    EXPECT_EQ(bar.mouse_release(), std::nullopt);

    // Enter runs the item without a press or a release.
    EXPECT_EQ(bar.enter_key(LauncherBar::kToolbox, 2), std::make_pair(1, 2));

    // Administration has no description; a header click empties the label.
    LauncherBar admin = bar_laid_out(true);
    admin.item_click(LauncherBar::kToolbox, 3);
    // The caption is followed by "\n\r" even when no description text comes after it.
    EXPECT_EQ(admin.description(), "Administration: \n\r");
    admin.header_click(LauncherBar::kFarm);
    // A header click empties the description.
    EXPECT_EQ(admin.description(), "");
}

}  // namespace
}  // namespace kestran
