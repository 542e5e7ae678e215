#include "column_widths.h"

#include <gtest/gtest.h>

#include "section_layout.h"

namespace kestran {
namespace {

QStringList headers_of(int section) {
    QStringList headers;
    for (const FixedColumn& c : section_layout(section).columns) headers << c.header;
    return headers;
}

TEST(SectionColumnWidths, EachHeaderTakesItsShareOfTheGridLessTheScrollBar) {
    const QStringList emissions = headers_of(1);
    ASSERT_EQ(emissions, (QStringList{"tCO2", "tCH4", "tN20", "tCO2e", "MJ", "Unit", "Ref",
                                      "Case studies", "Quality", "Notes"}));
    EXPECT_EQ(section_column_widths(emissions, 10350),
              (std::vector<int>{1000, 1000, 1000, 1000, 1000, 2000, 500, 500, 500, 500}));
    // A modifier column joins the value columns' share: 6000 / 7 each.
    EXPECT_EQ(section_column_widths(emissions + QStringList{"Tillage"}, 10350),
              (std::vector<int>{857, 857, 857, 857, 857, 2000, 500, 500, 500, 500, 857}));
}

TEST(SectionColumnWidths, HeadersAreComparedExactly) {
    const struct {
        QStringList headers;
        std::vector<int> widths;
    } cases[] = {
        // Energy: one value column and the unit among six.
        {headers_of(5), {1500, 1000, 250, 250, 250, 250}},
        // Letter case matters: "unit" is a value column.
        {{"unit", "Ref", "Quality", "Notes", "Case studies", "MJ"},
         {1500, 250, 250, 250, 250, 1500}},
        // Before the first layout a grid of fewer columns still gets widths.
        {{"A", "B"}, {3000, 3000}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(section_column_widths(c.headers, 5350), c.widths)
            << c.headers.join('|').toStdString();
}

TEST(SectionColumnWidths, AGridNarrowerThanItsScrollBarGivesZeroWidths) {
    EXPECT_EQ(section_column_widths(headers_of(5), 200), std::vector<int>(6, 0));
}

}  // namespace
}  // namespace kestran
