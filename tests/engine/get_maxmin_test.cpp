#include "get_maxmin.h"

#include <gtest/gtest.h>

#include <vector>

#include "grid_cells.h"
#include "grid_titles.h"
#include "results_test_run.h"

namespace kestran {
namespace {

using test::ResultsRun;

struct Option {
    const char* comp_id;
    const char* potential;
    const char* cost;
};

// Fixture structure: Dairy herd (1) has the children 5, 6 and 7; Farm energy (3) has 4;
// Dairy cows (5) has none.
class GetMaxmin : public testing::Test {
  protected:
    void options(const std::vector<Option>& rows) {
        Grid& pot = r.ctx.miti.MitiPotGrid;
        set_up_with_headers(pot, 7, titles::MitiPotGrid);
        for (const Option& o : rows) {
            const int row = append_row(pot);
            pot.setTextMatrix(row, MitiPotCol::ShareOfTotal, o.potential);
            pot.setTextMatrix(row, MitiPotCol::CompId, o.comp_id);
            pot.setTextMatrix(row, MitiPotCol::Cost, o.cost);
        }
    }
    double potential(long long parent, MaxMinMode mode) {
        return get_maxmin(r.run, parent, mode, MaxMinFigure::Potential);
    }

    ResultsRun r;
};

TEST_F(GetMaxmin, ExtremesPerChildSummedOverTheChildren) {
    struct Case {
        const char* what;
        std::vector<Option> rows;
        long long parent;
        double minimum;
        double maximum;
    };
    const Case cases[] = {
        {"no options", {}, 1, 0, 0},
        {"parent without children", {{"5", "3", "1"}}, 5, 0, 0},
        {"unknown parent", {{"5", "3", "1"}}, 99, 0, 0},
        {"one child", {{"5", "-2", "1"}, {"5", "3", "1"}}, 1, -2, 3},
        {"children summed",
         {{"5", "1", "0"}, {"6", "2", "0"}, {"6", "4", "0"}, {"7", "8", "0"}},
         1,
         11,
         13},
        {"options of another parent's child", {{"4", "6", "0"}}, 1, 0, 0},
        {"all negative: the maximum stays 0", {{"5", "-3", "0"}, {"5", "-1", "0"}}, 1, -3, 0},
        {"zero first: passed over", {{"5", "0", "0"}, {"5", "5", "0"}, {"5", "3", "0"}}, 1, 3, 5},
        {"zero last: taken", {{"5", "5", "0"}, {"5", "3", "0"}, {"5", "0", "0"}}, 1, 0, 5},
        {"all zero", {{"5", "0", "0"}, {"5", "0", "0"}}, 1, 0, 0},
        {"ID as 5.0", {{"5.0", "2", "0"}}, 1, 2, 2},
    };
    for (const Case& c : cases) {
        options(c.rows);
        EXPECT_EQ(potential(c.parent, MaxMinMode::Minimum), c.minimum) << c.what;
        EXPECT_EQ(potential(c.parent, MaxMinMode::Maximum), c.maximum) << c.what;
    }
}

TEST_F(GetMaxmin, CostReadsTheCostColumn) {
    options({{"5", "9", "1.5"}, {"5", "1", "4"}, {"4", "9", "7"}});
    EXPECT_EQ(get_maxmin(r.run, 1, MaxMinMode::Minimum, MaxMinFigure::Cost), 1.5);
    EXPECT_EQ(get_maxmin(r.run, 1, MaxMinMode::Maximum, MaxMinFigure::Cost), 4);
    EXPECT_EQ(get_maxmin(r.run, 3, MaxMinMode::Maximum, MaxMinFigure::Cost), 7);
}

TEST_F(GetMaxmin, EmptyCellsReadAsZeroAndAreSetToZero) {
    options({{"", "4", ""}, {"5", "", ""}, {"5", "2", ""}});
    EXPECT_EQ(potential(1, MaxMinMode::Minimum), 2);
    EXPECT_EQ(get_maxmin(r.run, 1, MaxMinMode::Maximum, MaxMinFigure::Cost), 0);
    const Grid& pot = r.ctx.miti.MitiPotGrid;
    EXPECT_EQ(pot.TextMatrix(1, MitiPotCol::CompId), "0");
    EXPECT_EQ(pot.TextMatrix(2, MitiPotCol::ShareOfTotal), "0");
    EXPECT_EQ(pot.TextMatrix(3, MitiPotCol::Cost), "0");
}

using test::grid_cells;

// One reading for many parents gives every sum, every cell set to "0" and every problem named
// that a get_maxmin call per sum gives, in the same order.
TEST_F(GetMaxmin, OneReadingForManyParentsAsOneCallPerSum) {
    const std::vector<Option> rows{{"5", "0", ""},   {"6", "", "2"},    {"5", "3", "1E+308"},
                                   {"", "4", ""},    {"4", "-1", "-2"}, {"7", "2", "1E+308"},
                                   {"-0", "8", "1"}, {"5", "-3", "0"},  {"1E+300", "9", ""},
                                   {"6", "7", ""},   {"4", "", ""},     {"5.0", "1", "4"}};
    const long long parents[] = {1, 3, 5, 99, 1};
    const MaxMinMode modes[] = {MaxMinMode::Minimum, MaxMinMode::Maximum};
    const MaxMinFigure figures[] = {MaxMinFigure::Potential, MaxMinFigure::Cost};

    options(rows);
    std::vector<double> expected;
    for (const long long parent : parents)
        for (const MaxMinFigure figure : figures)
            for (const MaxMinMode mode : modes)
                expected.push_back(get_maxmin(r.run, parent, mode, figure));
    const QStringList expected_cells = grid_cells(r.ctx.miti.MitiPotGrid);
    const QStringList expected_problems = r.run.calculation_problems;
    ASSERT_FALSE(expected_problems.isEmpty());

    r.run.calculation_problems.clear();
    options(rows);
    MitigationExtremes extremes(r.run);
    std::vector<double> sums;
    for (const long long parent : parents)
        for (const MaxMinFigure figure : figures)
            for (const MaxMinMode mode : modes)
                sums.push_back(extremes.sum_over_children(parent, mode, figure));
    EXPECT_EQ(sums, expected);
    EXPECT_EQ(grid_cells(r.ctx.miti.MitiPotGrid), expected_cells);
    EXPECT_EQ(r.run.calculation_problems, expected_problems);
}

TEST_F(GetMaxmin, ReadsTheLocaleDecimalSeparator) {
    ResultsRun comma{QLatin1Char(',')};
    set_up_with_headers(comma.ctx.miti.MitiPotGrid, 7, titles::MitiPotGrid);
    const int row = append_row(comma.ctx.miti.MitiPotGrid);
    comma.ctx.miti.MitiPotGrid.setTextMatrix(row, MitiPotCol::ShareOfTotal, "2,5");
    comma.ctx.miti.MitiPotGrid.setTextMatrix(row, MitiPotCol::CompId, "5");
    EXPECT_EQ(get_maxmin(comma.run, 1, MaxMinMode::Maximum, MaxMinFigure::Potential), 2.5);
}

// Costs of two children that each fit but whose sum does not: the second child is left out
// and named, the sum stays finite. A component cell far beyond any ID matches no child.
TEST_F(GetMaxmin, AChildThatWouldOverflowTheSumIsLeftOutAndNamed) {
    options({{"5", "1", "1E+308"}, {"6", "2", "1E+308"}, {"1E+300", "50", "5"}, {"7", "4", "3"}});
    EXPECT_EQ(get_maxmin(r.run, 1, MaxMinMode::Maximum, MaxMinFigure::Cost), 1e308 + 3);
    ASSERT_EQ(r.run.calculation_problems.size(), 1);
    EXPECT_TRUE(
        r.run.calculation_problems[0].contains(QStringLiteral("too large to add up, left out")))
        << r.run.calculation_problems[0].toStdString();
    EXPECT_EQ(potential(1, MaxMinMode::Maximum), 1 + 2 + 4);
}

}  // namespace
}  // namespace kestran
