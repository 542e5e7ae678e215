#include "screen_filling.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

// A frame 1 pixel wide at the sides, a 20-pixel title bar and a 5-pixel foot.
TEST(ScreenFilling, AFrameThatReachesPastTheFreeAreaIsDrawnBackInside) {
    const QRect area(0, 0, 1600, 1000);
    const struct {
        QRect frame, client, expected;
    } cases[] = {
        // The client was given the whole area: title bar and foot hang off the screen.
        {{-1, -20, 1602, 1025}, {0, 0, 1600, 1000}, {1, 20, 1598, 975}},
        // Framed in place below the top edge: the foot and status bar are off the screen.
        {{0, 0, 1602, 1025}, {1, 20, 1600, 1000}, {1, 20, 1598, 975}},
        // Maximised by a window manager, or no frame at all: left as it is.
        {{0, 0, 1600, 1000}, {1, 20, 1598, 975}, {1, 20, 1598, 975}},
        {{0, 0, 1600, 1000}, {0, 0, 1600, 1000}, {0, 0, 1600, 1000}},
    };
    for (const auto& c : cases) EXPECT_EQ(client_inside(area, c.frame, c.client), c.expected);
}

}  // namespace
}  // namespace kestran
