/*
 * Tests the HTML table writers for report pages: the plain grid table with reference links, and
 * the overview, detailed-results and quantity-mitigation tables. Each test builds a Grid with
 * test::grid_of and lets the fixture's PageFolder write only the table through body_of. It then
 * compares the text with a golden page or looks for exact fragments. The fixture binds its state
 * to a temporary core database and turns on the other impact scores, so those appear in the
 * tables.
 */
#include "result_tables.h"

#include <gtest/gtest.h>

#include "core_test_db.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "report_test_pages.h"

namespace kestran {
namespace {

class ResultTables : public testing::Test {
  protected:
    // Members are built in the order they are declared, so db already exists when state_on(db)
    // runs in the initialiser list.
    ResultTables() : state(test::state_on(db)) { state.show_other_impact_scores = 1; }
    test::TempCoreDatabase db;
    ProgramState state;
    ListModel pairs;
    test::PageFolder folder;
};

// The grid has fourteen columns, with the ParentGridDisplay titles as row 0. The Dairy & beef row
// fills all fourteen columns, while the Arable and Total rows leave their last cells empty, which
// grid_of allows.
Grid parent_grid() {
    QStringList total{"Total", "", "", "", "", "", "150.5", "2.5", "20", "1:2", "2", "50"};
    return test::grid_of(14, {titles::ParentGridDisplay,
                              {"Dairy & beef", "", "", "", "", "", "120.5", "2.5", "20", "1:2;2:0",
                               "2.5", "40", "", "40"},
                              {"Arable", "", "", "", "", "", "30", "0", "", "", "1", "10"},
                              total});
}

// The reference column holds a two-number list "12, 13", an empty cell and a single number. "Beef
// <b>" puts markup in a name cell. The whole table is checked against refs_table.htm.
TEST_F(ResultTables, GridWithReferenceLinks) {
    const Grid grid = test::grid_of(3, {{"Output", "Quantity", "Ref"},
                                        {"Milk", "1.2", "12, 13"},
                                        {"Beef <b>", "", ""},
                                        {"Wool", "3", "4"}});
    test::expect_golden(
        folder.body_of([&](PageWriter& page) { write_grid_table_with_refs(page, grid, 0); }),
        "refs_table.htm");
}

// Although both headings read "Ref", only the second column gets links: 7 in the first column is
// plain text, while 8 links to ref_8.htm.
TEST_F(ResultTables, ARefHeadingInTheFirstColumnGivesNoLinks) {
    const Grid grid = test::grid_of(2, {{"Ref", "Ref"}, {"7", "8"}});
    const QString text =
        folder.body_of([&](PageWriter& page) { write_grid_table_with_refs(page, grid, 2); });
    EXPECT_TRUE(text.contains("<td valign=top><font face=Verdana>7</font></td>\n"));
    EXPECT_TRUE(
        text.contains("<a href= \"ref_8.htm\" target= _blank ><font face= Verdana >8</font></a>"));
}

// The cell is split at the comma. 5 links to ref_5.htm, while "<i>" is not a number, so it is
// written escaped as &lt;i&gt; with no link, in a font tag of its own.
TEST_F(ResultTables, AReferenceThatIsNoNumberIsShownWithoutALink) {
    const Grid grid = test::grid_of(2, {{"Item", "Ref"}, {"x", "5, <i>"}});
    const QString text =
        folder.body_of([&](PageWriter& page) { write_grid_table_with_refs(page, grid, 1); });
    EXPECT_TRUE(
        text.contains("<td valign=top><a href= \"ref_5.htm\" target= _blank ><font face= "
                      "Verdana ><small>5</a>, </small></font><font face= Verdana "
                      "><small> &lt;i&gt;</small></font></td>"));
}

// The size argument wraps body cells in two <small> tags at 0, one at 1 and none at 2. Size 7 is
// written the same as 2.
TEST_F(ResultTables, SizesOfTheCellText) {
    const Grid grid = test::grid_of(1, {{"A"}, {"b"}});
    const struct {
        int size;
        const char* cell;
    } cases[] = {
        {0, "<td valign=top><font face=Verdana><small><small>b</small></small></font></td>"},
        {1, "<td valign=top><font face=Verdana><small>b</small></font></td>"},
        {2, "<td valign=top><font face=Verdana>b</font></td>"},
        {7, "<td valign=top><font face=Verdana>b</font></td>"}};
    for (const auto& c : cases) {
        const QString text = folder.body_of(
            [&](PageWriter& page) { write_grid_table_with_refs(page, grid, c.size); });
        EXPECT_TRUE(text.contains(QString(c.cell) + "\n")) << c.size;
    }
}

// A grid holding only its heading row still gets a whole table, with the headings in <strong>.
// Each line reads back ending in "\n" because page_text has turned CRLF into "\n".
TEST_F(ResultTables, HeadingRowOnly) {
    const Grid grid = test::grid_of(2, {{"A", "B"}});
    EXPECT_EQ(folder.body_of([&](PageWriter& page) { write_grid_table_with_refs(page, grid, 2); }),
              "<table border=1 cellpadding=3 cellspacing=0 width=100% bordercolor=#808080 "
              "bgcolor=#FFFFFF>\n<tr>\n"
              "<td valign=top><font face=Verdana><strong>A</strong></font></td>\n"
              "<td valign=top><font face=Verdana><strong>B</strong></font></td>\n"
              "</tr>\n</table>\n");
}

TEST_F(ResultTables, Overview) {
    const Grid grid = parent_grid();
    test::expect_golden(folder.body_of([&](PageWriter& page) {
        write_overview_table(page, grid, 0, state, pairs);
    }),
                        "overview_table.htm");
}

// 20 cells are 4 rows of 5: the heading, Dairy & beef, Arable and Total. There is also no
// Mitigation potential heading.
TEST_F(ResultTables, OverviewWithoutMitigationHasNoPotentialColumn) {
    state.no_mitigation = 1;
    const Grid grid = parent_grid();
    const QString text = folder.body_of(
        [&](PageWriter& page) { write_overview_table(page, grid, 0, state, pairs); });
    EXPECT_EQ(text.count("<td"), 4 * 5);
    EXPECT_FALSE(text.contains("Mitigation potential"));
}

TEST_F(ResultTables, DetailedResults) {
    const Grid grid = test::grid_of(
        12,
        {titles::CompGridDisplay,
         {"Dairy cows", "Enteric", "1", "2.5", "0.1", "300", "120", "2.5", "20", "2:-1", "", "4.5"},
         {"Wheat", "Soil", "", "", "", "", "30", "1.5", "20", "", "", "1"}});
    test::expect_golden(folder.body_of([&](PageWriter& page) {
        write_detailed_results_table(page, grid, 0, state, pairs);
    }),
                        "detailed_table.htm");
}

// The golden quantity_table.htm fixes the order in which the rows are written. "Wheat <winter>"
// checks how markup in a name is written.
TEST_F(ResultTables, QuantityMitigationLastRowFirst) {
    const Grid grid =
        test::grid_of(8, {titles::QuantMitGrid,
                          {"Dairy cows", "100", "1.2", "head", "12", "0", "1:0.5", "n/a"},
                          {"Wheat <winter>", "50", "0.4", "ha", "3", "", "", ""}});
    test::expect_golden(folder.body_of([&](PageWriter& page) {
        write_quantity_mitigation_table(page, grid, 0, state, pairs);
    }),
                        "quantity_table.htm");
}

// A quantity whose name already ends with its unit in brackets shows the unit once; a name
// without it gets it. The other impacts per unit, quotients of the farm's figures, are rounded
// as the figures beside them: 0.0566666666666667 keeps three significant digits, 0.0567.
TEST_F(ResultTables, AQuantitysUnitStandsOnceAndItsScoresAreRounded) {
    // The first name already ends in "(%)" and its unit is "%", so the unit is not added again.
    // "litre" is not the bracket "(litres per year)", so " (litre)" is appended. The pair
    // 1:0.0566666666666667 is shown as 0.0567 after the text of impact 1, which comes from the
    // test database.
    const Grid grid = test::grid_of(
        8, {titles::QuantMitGrid,
            {"Share of the year dairy cows are housed (%)", "60", "0.06", "%", "0.5", "0",
             "1:0.0566666666666667", ""},
            {"Diesel used (litres per year)", "2000", "0", "litre", "0", "0", "", ""}});
    const QString html = folder.body_of(
        [&](PageWriter& page) { write_quantity_mitigation_table(page, grid, 0, state, pairs); });
    EXPECT_TRUE(html.contains("housed (%)</small>")) << html.toStdString();
    EXPECT_FALSE(html.contains("(%) (%)"));
    EXPECT_TRUE(html.contains("Diesel used (litres per year) (litre)</small>"));
    EXPECT_TRUE(html.contains("Water quality is protected. (0.0567)")) << html.toStdString();
    EXPECT_FALSE(html.contains("0.05666"));
}

}  // namespace
}  // namespace kestran
