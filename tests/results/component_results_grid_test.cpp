/*
 * Tests build_component_results_grid, which turns a run's farm calculation records into two grids.
 * CompGridDisplay holds names, rounded figures and an average quality per component; CompGridID
 * holds ids, unrounded sums and modifier classes. Each test adds records with add_farm_calc and
 * lists component ids in List8, and build then saves the calculations and builds both grids.
 * save_farm_results writes the Farm Results table from those grids. Every test runs with '.' and
 * ',' as the decimal separator, and expected numbers are formatted through r.num.
 */
#include "component_results_grid.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <stdexcept>

#include "calc_records.h"
#include "grid_cells.h"
#include "grid_titles.h"
#include "qt_print.h"
#include "results_test_run.h"
#include "workspace_tables.h"

namespace kestran {
namespace {

using test::ResultsRun;
using test::row_cells;

class ComponentResultsGrid : public testing::TestWithParam<char> {
  protected:
    // Dairy cows (5) with one record of every kind; Winter wheat (8) with fixed and variable
    // classes and no years; Grassland (7) calculated under both of its parents.
    void add_farm() {
        // The CO2 and CH4 records carry modifier key -11- with qualities 2 and 3. The three other
        // impact records give 2 + 3 under impact 4 and 1 under impact 7, which becomes the cell
        // 7:1;4:5.
        r.add_farm_calc(5, 1, kValueCO2, 1.123456789, "-11-", "2");
        r.add_farm_calc(5, 1, kValueCH4, 1, "-11-", "3");
        r.add_farm_calc(5, 1, kValueN2O, 0.0123456, "", "");
        r.add_farm_calc(5, 1, kValueEnergy, 1234.56789);
        r.add_farm_calc(5, 1, kValueCO2e, 0.5);
        r.add_farm_calc(5, 1, kValueSequestration, 2.345);
        r.add_farm_calc(5, 1, kValueYears, 10);
        r.add_farm_calc(5, 1, kValueYears, 25);
        r.add_farm_calc(5, 1, kValueOtherImpact, 2, "", "2", "4");
        r.add_farm_calc(5, 1, kValueOtherImpact, 1, "", "2", "7");
        r.add_farm_calc(5, 1, kValueOtherImpact, 3, "", "2", "4");
        r.add_farm_calc(5, 1, kValueEconomics, 2.5);
        r.add_farm_calc(5, 1, 11, 100, "", r.num(4.5));
        r.add_farm_calc(8, 2, kValueCO2, 0.25, "-31-60-");
        r.add_farm_calc(8, 2, kValueEconomics, 3.5, "-30-60-");
        r.add_farm_calc(7, 1, kValueN2O, 0.001, "-20-");
        r.add_farm_calc(7, 2, kValueN2O, 0.002, "-20-");
        // List8's order fixes the row order: components 5, 8 and 7 become rows 1 to 3.
        for (const char* id : {"5", "8", "7"}) r.ctx.components.List8.AddItem(id);
    }
    // The calculations are saved first and the grids built after, in this order, in every test
    // that builds.
    void build() {
        save_farm_calcs(r.run);
        build_component_results_grid(r.run);
    }

    ResultsRun r{QLatin1Char(GetParam())};
};

TEST_P(ComponentResultsGrid, DisplayAndIdCellsPerComponentInList8Order) {
    add_farm();
    build();
    const auto n = [&](double v) { return r.num(v); };
    // The terms are CO2 1.123456789, CH4 1 × 25, N2O 0.0123456 × 298 (about 3.679) and the 0.5
    // CO2e record, about 30.30 in all. The display rounds this to 30.3, while the ids grid keeps
    // the full sum.
    const double co2e_5 = 1.123456789 + 1 * 25 + 0.0123456 * 298 + 0.5;
    const Grid& display = r.ctx.comp.CompGridDisplay;
    const Grid& ids = r.ctx.comp.CompGridID;
    ASSERT_EQ(display.Rows(), 4);
    ASSERT_EQ(ids.Rows(), 4);

    // Qualities 2, 3, 4.5 and nine times 2 (the N2O record has none): 27.5 / 12.
    EXPECT_EQ(
        row_cells(display, 1),
        (QStringList{"Dairy cows Feed additive: Nitrate additive", "", n(1.12346), "1", n(0.01235),
                     n(1234.56789), n(30.3), n(2.34), "10 to 25", "7:1;4:5", "2", n(2.29)}));
    EXPECT_EQ(row_cells(ids, 1),
              (QStringList{"5", "1", n(1.123456789), "1", n(0.0123456), n(1234.56789), n(co2e_5),
                           n(2.345), "10 to 25", "7:1;4:5", "11"}));

    // The two names come from the modifier keys -31-60- and -30-60-. The ids grid keeps the
    // classes as 30-31-60, sorted and each listed once.
    EXPECT_EQ(
        row_cells(display, 2),
        (QStringList{"Winter wheat Fertiliser rate: Standard rate Fertiliser rate: Reduced rate",
                     "", n(0.25), "0", "0", "0", n(0.25), "0", "0", "", "4", "2"}));
    // With no years records the years cell is 0, and with no other impact records that cell stays
    // empty.
    EXPECT_EQ(row_cells(ids, 2),
              (QStringList{"8", "2", n(0.25), "0", "0", "0", n(0.25), "0", "0", "", "30-31-60"}));

    // A fixed modifier's class is never named; the parent is that of the last record.
    EXPECT_EQ(display.TextMatrix(3, ResultCol::Name), "Grassland");
    EXPECT_EQ(ids.TextMatrix(3, CompIdCol::ParentId), "2");
    EXPECT_EQ(ids.TextMatrix(3, CompIdCol::N2O), n(0.001 + 0.002));
    // 0.003 t N2O × 298 gives 0.894, which the display shows as 0.89.
    EXPECT_EQ(ids.TextMatrix(3, CompIdCol::CO2e), n(0.001 * 298 + 0.002 * 298));
    EXPECT_EQ(display.TextMatrix(3, ResultCol::CO2e), n(0.89));
    EXPECT_EQ(ids.TextMatrix(3, CompIdCol::Modifiers), "20");
}

// Each stored row is joined with '|'. The rounded CO2e and quality from the display are what get
// stored, and the modifiers are stored with their dashes, as in -30-31-60-.
TEST_P(ComponentResultsGrid, FarmResultsStoreTheFinishedRows) {
    add_farm();
    build();
    save_farm_results(r.run);
    Database db = Database::open(r.state.workspace_db_path);
    QStringList rows;
    for (Recordset rs = db.OpenRecordset(Select("Farm Results")); !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.text("Comp ID"), rs.text("Parent ID"),   rs.text("Modifiers"),
                            rs.text("tCO2e"),   rs.text("Years"),       rs.text("Other impacts"),
                            rs.text("Costs"),   rs.text("Data quality")}
                    .join(QLatin1Char('|'));
    EXPECT_EQ(rows, (QStringList{"5|1|-11-|" + r.num(30.3) + "|10 to 25|7:1;4:5|2|" + r.num(2.29),
                                 "8|2|-30-31-60-|" + r.num(0.25) + "|0||4|2",
                                 "7|2|-20-|" + r.num(0.89) + "|0||0|2"}));
}

// Modifier class 1 is in List5 but not selected, so the name stays "Dairy cows" with no class
// text, while the ids grid still records modifier 11.
TEST_P(ComponentResultsGrid, AVariableClassIsNamedOnlyWhileItsModifierIsSelectedInList5) {
    r.add_farm_calc(5, 1, kValueCO2, 1, "-11-");
    r.ctx.components.List8.AddItem("5");
    ListModel& list5 = r.wizard.list5;
    list5.AddItem("Feed additive");
    list5.setItemData(list5.NewIndex(), 1);
    list5.setSelected(list5.NewIndex(), false);
    build();
    EXPECT_EQ(r.ctx.comp.CompGridDisplay.TextMatrix(1, ResultCol::Name), "Dairy cows");
    EXPECT_EQ(r.ctx.comp.CompGridID.TextMatrix(1, CompIdCol::Modifiers), "11");
}

// One unit each of CH4 and N2O gives 28 + 265 = 293, so the weights come from the run's state
// rather than the 25 and 298 used in the other tests.
TEST_P(ComponentResultsGrid, GasWeightsAreThoseOfTheRun) {
    r.add_farm_calc(5, 1, kValueCH4, 1);
    r.add_farm_calc(5, 1, kValueN2O, 1);
    r.ctx.components.List8.AddItem("5");
    r.state.ch4_gwp = 28;
    r.state.n2o_gwp = 265;
    build();
    EXPECT_EQ(r.ctx.comp.CompGridID.TextMatrix(1, CompIdCol::CO2e), "293");
    EXPECT_EQ(r.ctx.comp.CompGridDisplay.TextMatrix(1, ResultCol::CO2e), "293");
}

// The value cell of FarmCalsGrid row 1 is overwritten with "n/a" after the record is added, and
// the build throws std::invalid_argument instead of reading the cell as 0.
TEST_P(ComponentResultsGrid, ACalcValueThatIsNoNumberStopsTheBuild) {
    r.add_farm_calc(5, 1, kValueCO2, 1);
    r.ctx.calc.FarmCalsGrid.setTextMatrix(1, CalcCol::Value, "n/a");
    r.ctx.components.List8.AddItem("5");
    EXPECT_THROW(build(), std::invalid_argument);
}

// With an empty List8 both grids keep only row 0, which holds the column titles.
TEST_P(ComponentResultsGrid, AnEmptyList8LeavesTheHeaderRows) {
    build();
    EXPECT_EQ(r.ctx.comp.CompGridDisplay.Rows(), 1);
    EXPECT_EQ(r.ctx.comp.CompGridID.Rows(), 1);
    EXPECT_EQ(r.ctx.comp.CompGridDisplay.TextMatrix(0, ResultCol::Name), "Component");
}

// Each character is handed to ResultsRun as its decimal separator.
INSTANTIATE_TEST_SUITE_P(DecimalSeparators, ComponentResultsGrid, testing::Values('.', ','));

}  // namespace
}  // namespace kestran
