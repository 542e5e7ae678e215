/*
 * Checks the HTML that the report cell formatters produce. format_cost_icons turns a "#"-separated
 * code into a cost bar, star or arrow icons and escaped notes. format_impact_icons turns
 * "category:score" pairs into an icon and the category's statement from the core database.
 * format_quality_bar maps a score to a numbered bar image. The Formatters fixture owns a temporary
 * core database, a ProgramState on it with impact scores shown, and the ListModel that
 * format_impact_icons fills with the pairs.
 */
#include "cell_formatters.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "qt_print.h"

namespace kestran {
namespace {

// The two images always sum to 80 pixels. The cases use 16 pixels per level, so level 2 is 32 and
// level 5 fills all 80.
QString bar(int filled) {
    return QStringLiteral(
               "<img src=graphics/costblock.gif width= \"%1\" height= \"16\">"
               "<img src=graphics/blankblock.gif width= \"%2\" height= \"16\">&nbsp;")
        .arg(filled)
        .arg(80 - filled);
}

const QString kStar = "<img src=graphics/goldstar.gif>";
const QString kArrow = "<img src=graphics/reddownarrow.gif>";
QString note(const QString& text) { return "<br><font face=Verdana>- " + text + "</font>"; }

// In these cases "-2" gives two gold stars, "+1" one red down arrow and "+0" neither. Notes split
// on "^", so a trailing "^" adds an empty note. Quotes, angle brackets and ampersands are escaped
// both in notes and in a plain code.
TEST(FormatCostIcons, Codes) {
    const struct {
        const char* code;
        QString html;
    } cases[] = {
        {"0", "&nbsp;"},
        {"&nbsp;", "&nbsp;"},
        {"n/a", "n/a"},
        {"2#+0", bar(32)},
        {"3#-2#fewer passes^less fuel",
         bar(48) + "<br>" + kStar + kStar + note("fewer passes") + note("less fuel")},
        {"5#+1#", bar(80) + "<br>" + kArrow},
        {"0#+0#a", bar(0) + note("a")},
        {"1#+1#a^", bar(16) + "<br>" + kArrow + note("a") + note("")},
        {"1#+0#O'Neil <b>&", bar(16) + note("O&#39;Neil &lt;b&gt;&amp;")},
        {"<i>", "&lt;i&gt;"},
    };
    for (const auto& c : cases) EXPECT_EQ(format_cost_icons(c.code), c.html) << c.code;
}

class Formatters : public testing::Test {
  protected:
    // Scores are shown by default, so most cases expect the "(score)" suffix;
    // ImpactScoresOnlyWhenTheSettingShowsThem turns them off.
    Formatters() : state(test::state_on(db)) { state.show_other_impact_scores = 1; }
    QString impacts(const QString& text, int kind = 2) {
        ImpactCategoryTexts texts(state);
        return format_impact_icons(text, kind, pairs, texts);
    }
    test::TempCoreDatabase db;
    ProgramState state;
    ListModel pairs;
};

const QString kGreen = "<img src=graphics/green_circle.gif>&nbsp;";
const QString kRed = "<img src=graphics/red_triangle.gif>&nbsp;";

// kind picks the statement: category 1 reads "is protected" under 2 and "worsens" under 3.
// Positive scores get the green circle and negative scores the red triangle.
TEST_F(Formatters, ImpactTexts) {
    const struct {
        const char* text;
        int kind;
        QString html;
    } cases[] = {
        {"1:2", 2, kGreen + "Water quality is protected. (2)"},
        {"1:2;2:-0.5", 2,
         kGreen + "Water quality is protected. (2)<br>" + kRed + "Wildlife loses habitat. (-0.5)"},
        {"1:-1.25", 3, kRed + "Water quality worsens. (-1.25)"},
        {"2:0.5", 3, kGreen + "Wildlife gains. (0.5)"},
        // Net changes carry zeros for the unchanged categories: those are left out.
        {"1:2;2:0", 2, kGreen + "Water quality is protected. (2)"},
        {"1:0;2:-0.5", 2, kRed + "Wildlife loses habitat. (-0.5)"},
        {"1:0;2:0", 2, "&nbsp;"},
        // A category without a row has an icon and no statement.
        {"9:1", 2, kGreen + " (1)"},
    };
    for (const auto& c : cases) EXPECT_EQ(impacts(c.text, c.kind), c.html) << c.text;
}

TEST_F(Formatters, ImpactScoresOnlyWhenTheSettingShowsThem) {
    state.show_other_impact_scores = 0;
    EXPECT_EQ(impacts("1:2;2:-0.5"),
              kGreen + "Water quality is protected.<br>" + kRed + "Wildlife loses habitat.");
}

// pairs keeps both pairs, the zero-scored one included, and item 1's data is category 2.
TEST_F(Formatters, ImpactPairsAreHandedBackAndValuesUseTheLocaleSeparator) {
    state.decimal_separator = ",";
    EXPECT_EQ(impacts("1:0,5;2:0"), kGreen + "Water quality is protected. (0,5)");
    ASSERT_EQ(pairs.ListCount(), 2);
    EXPECT_EQ(pairs.ItemData(1), 2);
}

TEST_F(Formatters, ImpactStatementsFromTheDatabaseAreEscaped) {
    db.exec("INSERT INTO [Impact categories] VALUES (3, 'Odour', 'O''Neil <b>&', 'x', 'y', 'z')");
    EXPECT_EQ(impacts("3:1"), kGreen + "O&#39;Neil &lt;b&gt;&amp; (1)");
}

// The bar number is the score rounded up, with a floor of 1: 0 and 1 give bar1, 1.01 gives bar2
// and 4.2 gives bar5.
TEST_F(Formatters, QualityScores) {
    const struct {
        const char* score;
        int bar;
    } cases[] = {{"0", 1}, {"1", 1}, {"1.01", 2}, {"2", 2}, {"3", 3}, {"4", 4}, {"4.2", 5}};
    for (const auto& c : cases)
        EXPECT_EQ(format_quality_bar(c.score, state),
                  QStringLiteral("<img src=graphics/bar%1.gif>").arg(c.bar))
            << c.score;
}

// The score text follows the bar as written, with "." or ",", and both pick bar3.
TEST_F(Formatters, QualityScoreShownAfterTheBarWhenAsked) {
    state.show_dqs = 1;
    EXPECT_EQ(format_quality_bar("2.5", state), "<img src=graphics/bar3.gif>&nbsp;2.5");
    EXPECT_EQ(format_quality_bar("2,5", state), "<img src=graphics/bar3.gif>&nbsp;2,5");
}

}  // namespace
}  // namespace kestran
