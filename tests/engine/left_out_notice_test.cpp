#include "left_out_notice.h"

#include <gtest/gtest.h>

namespace kestran::test {
namespace {

// The summary counts calculations, not lines: a calculation that overflowed on one row and
// divided by zero on another is named twice and counted once; whole results have no notice.
TEST(LeftOutNotice, CountsEachCalculationOnceWhateverItsReasons) {
    const struct {
        const char* label;
        QStringList problems;
        bool no_figures;
        const char* summary;
    } cases[] = {
        {"none", {}, false, ""},
        {"one", {"Dairy cows: enteric fermentation, calculation 1: gave 0 (Overflow)"}, false,
         "1 calculation was left out of these totals or counted as 0."},
        {"one for two reasons",
         {"Dairy cows: enteric fermentation, calculation 1: gave 0 (Overflow)",
          "Dairy cows: enteric fermentation, calculation 1: gave 0 (Division by zero)",
          "Dairy cows: enteric fermentation, calculation 12: its equation is empty; left out"},
         false, "2 calculations were left out of these totals or counted as 0."},
        {"the same number in two components",
         {"Dairy cows: enteric fermentation, calculation 1: gave 0 (Overflow)",
          "Beef cattle: enteric fermentation, calculation 1: gave 0 (Overflow)"},
         false, "2 calculations were left out of these totals or counted as 0."},
        {"every one", {"Dairy cows: enteric fermentation, calculation 1: its equation is empty"},
         true, "No calculation could be evaluated, so every total is 0 for want of results."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const LeftOutNotice notice = left_out_notice(c.problems, c.no_figures);
        EXPECT_EQ(notice.summary, QString::fromUtf8(c.summary));
        EXPECT_EQ(notice.calculations, c.problems);
        EXPECT_EQ(notice.empty(), c.problems.isEmpty());
        EXPECT_EQ(notice.text().isEmpty(), c.problems.isEmpty());
    }
}

}  // namespace
}  // namespace kestran::test
