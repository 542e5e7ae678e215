#include "mitigation_range_text.h"

#include <gtest/gtest.h>

#include "qt_print.h"

namespace kestran {
namespace {

struct RangeCase {
    double smallest;
    double largest;
    QString expected;
};

TEST(MitigationRangeText, Potential) {
    const RangeCase cases[] = {
        {0, 0, "0%"},       {0.4, 1.2, "<1%"}, {2.4, 3.4, "2%"},  {0.4, 3.6, "<1%-4%"},
        {2.6, 5.2, "3-5%"}, {3, 3, "3%"},      {0, 0.4, "<1%"},   {-5, 3, "<1%-3%"},
        {2.5, 3.5, "2-4%"}, {1, 1.4, "1%"},    {0.5, 0.5, "<1%"}, {12.5, 20, "12-20%"},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(potential_text(c.smallest, c.largest, QLatin1Char('.')), c.expected)
            << c.smallest << " " << c.largest;
}

TEST(MitigationRangeText, Cost) {
    const RangeCase cases[] = {
        {0, 0, ""}, {1.4, 2.4, "1"}, {1, 4, "1-4"}, {-2, 0, "-2-0"}, {0.4, 0.2, "0"}, {3, 3, "3"},
    };
    for (const RangeCase& c : cases)
        EXPECT_EQ(cost_text(c.smallest, c.largest, QLatin1Char('.')), c.expected)
            << c.smallest << " " << c.largest;
}

}  // namespace
}  // namespace kestran
