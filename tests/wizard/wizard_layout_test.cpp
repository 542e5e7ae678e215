/*
 * Checks the wizard's window placement, the column widths and list sorting. A screen 800 pixels
 * wide or less maximises the wizard; a wider one gets a window 13/15 of its size, centred on it.
 * Column widths share the width less a margin by ratios and never go negative, and every column
 * click turns the sort order, starting descending, whatever the column.
 */
#include "wizard_layout.h"

#include <gtest/gtest.h>

#include "list_view_sort.h"

namespace kestran {
namespace {

TEST(WizardPlacement, ThirteenFifteenthsCentredAboveEightHundredPixels) {
    const WizardPlacement narrow = wizard_placement(QRect(0, 0, 800, 600));
    EXPECT_TRUE(narrow.maximised);
    const WizardPlacement wide = wizard_placement(QRect(0, 0, 1500, 900));
    EXPECT_FALSE(wide.maximised);
    EXPECT_EQ(wide.geometry.size(), QSize(1300, 780));
    EXPECT_EQ(wide.geometry.center(), QRect(0, 0, 1500, 900).center());
    const WizardPlacement second = wizard_placement(QRect(1920, 0, 801, 600));
    EXPECT_FALSE(second.maximised);
    // 801 * 13 / 15 is 694 in integer division, so the window starts (801 - 694) / 2 = 53 pixels
    // in from the second screen's left edge.
    EXPECT_EQ(second.geometry.left(), 1920 + (801 - 801 * 13 / 15) / 2);
}

TEST(ColumnWidths, RatiosOfTheWidthLessTheMargin) {
    // 400 form units are 26.67 pixels.
    EXPECT_EQ(column_widths(527, quantities_column_ratios(), true),
              (std::vector<int>{300, 100, 100, 0}));
    // 1027 less the 27-pixel margin leaves 1000 to share, as 527 left 500 above.
    EXPECT_EQ(column_widths(1027, component_list_column_ratios(), false),
              (std::vector<int>{400, 100, 100, 200, 200, 0}));
    // A control narrower than the margin gets no negative width.
    EXPECT_EQ(column_widths(10, quantities_column_ratios(), true), (std::vector<int>{0, 0, 0, 0}));
}

TEST(ListViewSort, EveryClickTurnsTheOrderWhicheverColumn) {
    ListViewSort sort;
    EXPECT_FALSE(sort.sorted());
    const std::pair<int, bool> clicks[] = {{2, true}, {2, false}, {4, true}, {1, false}};
    for (const auto& [column, descending] : clicks) {
        sort.column_click(column);
        EXPECT_EQ(sort.column(), column);
        EXPECT_EQ(sort.descending(), descending) << column;
    }
}

}  // namespace
}  // namespace kestran
