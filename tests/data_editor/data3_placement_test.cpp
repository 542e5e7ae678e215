/*
 * Checks that data3_placement turns a screen size in pixels into a window size in twips, or into a
 * maximised window for the 800- and 640-pixel screens.
 */
#include "data3_placement.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// 1024 x 768 pixels: 768 x 11 = 8448 twips high, 1024 x 14.5 = 14848 twips wide.
TEST(Data3Placement, TheScreenGivesTheSizeOrAMaximisedWindow) {
    const struct {
        QSize screen;
        bool maximised;
        // Left empty for a maximised case, so the size is expected to be an empty QSize there.
        QSize twips;
    } cases[] = {
        {{1024, 768}, false, {14848, 8448}},
        {{1600, 1000}, false, {23200, 11000}},
        {{801, 600}, false, {11615, 6600}},  // 801 x 14.5 = 11614.5, rounded up
        {{800, 600}, true, {}},
        {{640, 480}, true, {}},
    };
    for (const auto& c : cases) {
        const Data3Placement placement = data3_placement(c.screen);
        // The screen width is streamed so a failure names its case; 1600 x 1000 gives 23200 x
        // 11000 twips.
        EXPECT_EQ(placement.maximised, c.maximised) << c.screen.width();
        EXPECT_EQ(placement.size_twips, c.twips) << c.screen.width();
    }
}

}  // namespace
}  // namespace kestran
