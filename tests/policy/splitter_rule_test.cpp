#include "splitter_rule.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

TEST(SplitterRuleTest, LimitsAreTestedOnThePointer) {
    const struct {
        int width;
        int left;
        int x;
        int grab;
        int expected;
    } cases[] = {
        {12000, 2400, -400, 0, 2300},   // pointer at 2,000
        {12000, 2400, 7600, 0, 9700},   // pointer at 10,000
        {12000, 4970, 30, 30, 4970},    // grabbed 30 inside, pointer at 5,000
        {12000, 2400, 2630, 30, 5000},  // pointer at 5,030
        {12000, 2400, -100, 0, 2300},   // pointer at exactly 2,300 follows
        {4000, 2400, -400, 0, 2300},    // narrow window, pointer left of 2,300
        {4000, 2400, 600, 0, 1700},     // narrow window, any other pointer: W - 2,300
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitter_drag_left(c.left, c.x, c.grab, c.width), c.expected)
            << c.width << " " << c.left + c.x;
}

}  // namespace
}  // namespace kestran
