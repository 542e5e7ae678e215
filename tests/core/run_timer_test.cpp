#include "run_timer.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

struct TimeCase {
    bool same_minute;
    long long elapsed;
    const char* text;
    long long seconds;
};

class ElapsedTimeText : public testing::TestWithParam<TimeCase> {};

TEST_P(ElapsedTimeText, ReadsAsTheUserIsShown) {
    const ElapsedTime t = elapsed_time(GetParam().same_minute, GetParam().elapsed);
    EXPECT_EQ(t.text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(t.seconds, GetParam().seconds);
}

// 10:05:20 to 10:05:20; 10:05:50 to 10:06:10; 10:05:20 to 10:07:20; 10:05:20 to 10:07:31;
// 10:58:40 to 11:00:41; and a run past the hour, which is no longer folded into it.
INSTANTIATE_TEST_SUITE_P(Cases, ElapsedTimeText,
                         testing::Values(TimeCase{true, 0, "1 second", 1},
                                         TimeCase{true, 1, "1 second", 1},
                                         TimeCase{true, 12, "12 seconds", 12},
                                         TimeCase{false, 20, "0 minute 20 seconds", 20},
                                         TimeCase{false, 120, "2 minutes", 120},
                                         TimeCase{false, 131, "2 minutes 11 seconds", 131},
                                         TimeCase{false, 121, "2 minutes 1 second", 121},
                                         TimeCase{false, 61, "1 minute 1 second", 61},
                                         TimeCase{false, 3725, "62 minutes 5 seconds", 3725}));

}  // namespace
}  // namespace kestran
