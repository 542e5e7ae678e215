#include "run_timer.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

struct TimeCase {
    const char* started;  // hh:mm:ss.zzz
    long long elapsed_milliseconds;
    const char* text;
    long long seconds;
};

class ElapsedTimeText : public testing::TestWithParam<TimeCase> {};

TEST_P(ElapsedTimeText, CountsTheClockSecondsBetweenStartAndEnd) {
    const QTime started =
        QTime::fromString(QString::fromLatin1(GetParam().started), "hh:mm:ss.zzz");
    ASSERT_TRUE(started.isValid());
    const ElapsedTime t = elapsed_time(started, GetParam().elapsed_milliseconds);
    EXPECT_EQ(t.text, QString::fromLatin1(GetParam().text));
    EXPECT_EQ(t.seconds, GetParam().seconds);
}

// Ends: 10:05:20; 10:05:22.1, two clock seconds after 10:05:20.9 though 1.2 s passed;
// 10:05:32; 10:06:10; 10:06:00.1, a fifth of a second over the minute, which is 1 second and
// so something to divide by options, never 0; 10:07:20; 10:07:31; 11:00:41; 10:06:21; and a
// run past the hour, which is not folded into it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedTimeText,
    testing::Values(TimeCase{"10:05:20.000", 0, "1 second", 1},
                    TimeCase{"10:05:20.900", 1200, "2 seconds", 2},
                    TimeCase{"10:05:20.000", 12000, "12 seconds", 12},
                    TimeCase{"10:05:50.000", 20000, "0 minute 20 seconds", 20},
                    TimeCase{"10:05:59.900", 200, "0 minute 1 second", 1},
                    TimeCase{"10:05:20.000", 120000, "2 minutes", 120},
                    TimeCase{"10:05:20.000", 131000, "2 minutes 11 seconds", 131},
                    TimeCase{"10:58:40.000", 121000, "2 minutes 1 second", 121},
                    TimeCase{"10:05:20.000", 61000, "1 minute 1 second", 61},
                    TimeCase{"10:05:20.000", 3725000, "62 minutes 5 seconds", 3725}));

}  // namespace
}  // namespace kestran
