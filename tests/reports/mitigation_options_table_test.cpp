#include "mitigation_options_table.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

class MitigationOptionsTable : public testing::Test {
  protected:
    MitigationOptionsTable() : state(test::state_on(db)) {
        state.show_other_impact_scores = 1;
        test::use_default_colours(state);
    }
    QString table(const Grid& grid, int sort_kind) {
        return folder.body_of([&](PageWriter& page) {
            write_mitigation_options_table(page, grid, 0, sort_kind, state, pairs);
        });
    }
    test::TempCoreDatabase db;
    ProgramState state;
    ListModel pairs;
    test::PageFolder folder;
};

// Three options as the caller leaves them, sorted ascending on column 6; grid row 1 is a real
// option with a sequestration over years.
Grid options() {
    return test::grid_of(
        15, {titles::MitPotMain,
             {"Nitrification inhibitor", "Fertiliser", "60", "58 to 60", "62", "3.2", "-0.3", "0.5",
              "15", "", "0", "4.2", "9", "3", "3"},
             {"Cover <crop> & O'Neil", "Wheat", "30", "30", "30", "0", "0", "0", "", "", "", "1",
              "58", "2", "1"},
             {"Reduced tillage", "Wheat", "10", "8 to 10", "12", "16.7", "2.5", "1.2 to 3.4", "20",
              "1:1;2:0", "3#-2#less fuel", "2", "57", "1", "2"}});
}

TEST_F(MitigationOptionsTable, SortedByEmissionsReduction) {
    test::expect_golden(table(options(), 1), "mitigation_table_1.htm");
}

TEST_F(MitigationOptionsTable, SortedByCost) {
    test::expect_golden(table(options(), 2), "mitigation_table_2.htm");
}

TEST_F(MitigationOptionsTable, SortedByCostAndEmissions) {
    test::expect_golden(table(options(), 3), "mitigation_table_3.htm");
}

TEST_F(MitigationOptionsTable, EveryOptionRowGetsItsYearsTheLastPrintedToo) {
    const QString text = table(options(), 1);
    EXPECT_TRUE(text.contains(">0.5 (for 15 years)<"));
    EXPECT_TRUE(text.contains(">1.2 to 3.4 (for 20 years)<"));
}

TEST_F(MitigationOptionsTable, HeadingRowOnlyStillHasBothKeys) {
    const Grid grid = test::grid_of(15, {titles::MitPotMain});
    const QString text = table(grid, 1);
    EXPECT_TRUE(text.contains("Colour code key:"));
    EXPECT_TRUE(text.contains("Icon key"));
    EXPECT_EQ(text.count("<a href=sort.sss>"), 1);
    EXPECT_TRUE(text.endsWith("</tr>\n</table>\n"));
}

TEST_F(MitigationOptionsTable, RowsAndKeyTakeChangedColours) {
    state.good_color_value = "255";      // red in the low byte
    state.zero_color_value = "65280";    // green
    state.bad_color_value = "16711680";  // blue
    const QString text = table(options(), 1);
    EXPECT_TRUE(
        text.contains("<td valign=top bgcolor=FF0000><font face=Verdana><small><small>"
                      "Actions that will decrease emissions"));
    EXPECT_TRUE(
        text.contains("<td valign=top bgcolor=0000FF><font face=Verdana><small><small>"
                      "Actions that will increase emissions"));
    EXPECT_TRUE(
        text.contains("<td valign=top bgcolor=FF0000><font face=Verdana><small><small>"
                      "Reduced tillage"));
    EXPECT_TRUE(
        text.contains("<td valign=top bgcolor=00FF00><font face=Verdana><small><small>"
                      "Cover &lt;crop&gt;"));
    EXPECT_TRUE(
        text.contains("<td valign=top bgcolor=0000FF><font face=Verdana><small><small>"
                      "Nitrification inhibitor"));
}

TEST_F(MitigationOptionsTable, AnOptionWithoutAWholeClassIdHasNoSelectLink) {
    Grid grid = options();
    grid.setTextMatrix(3, MitPotMainCol::ClassId, "x");
    grid.setTextMatrix(2, MitPotMainCol::ClassId, "1.5");
    const QString text = table(grid, 1);
    EXPECT_EQ(text.count(".xxx>Select</a>"), 1);
    EXPECT_TRUE(text.contains(
        "Nitrification inhibitor<span class=select_link> [<a href=9.xxx>Select</a>]</span>"));
}

TEST_F(MitigationOptionsTable, IconKeyWithoutSortRow) {
    const QString text = folder.body_of([](PageWriter& page) { write_icon_key(page, 1, 0); });
    const QStringList lines = text.split('\n');
    const qsizetype third_row = lines.lastIndexOf("<tr>");
    EXPECT_EQ(lines[third_row + 1],
              "<td valign=top bgcolor=#FFFFFF align=left width=85 "
              "height=5><small><font face=Verdana>&nbsp;</font></small></td>");
    EXPECT_EQ(lines[third_row + 2],
              "<td valign=top bgcolor=#FFFFFF align=left width=35% "
              "height=5><font face=Verdana><small>&nbsp;</small></font></td>");
    EXPECT_FALSE(text.contains("sorted.gif"));
}

}  // namespace
}  // namespace kestran
