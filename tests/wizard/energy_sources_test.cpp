// The energy sources frame: the fuel list opens over a fuel cell only, closes with any other
// grid event, and a chosen fuel lands in the current row with its ID.

#include "energy_sources.h"

#include <gtest/gtest.h>

namespace kestran {
namespace {

class EnergySourcesTest : public testing::Test {
  protected:
    // Rows 1 and 2 each hold a task in column 0 and its fuel in column 1. Combo1 gets three fuels,
    // each tagged with its ID as item data, which the second test expects back in column 3.
    EnergySourcesTest() {
        frame.MSFlexGrid1.setRows(3);
        frame.MSFlexGrid1.setTextMatrix(1, 0, "Grain drying");
        frame.MSFlexGrid1.setTextMatrix(1, 1, "Diesel");
        frame.MSFlexGrid1.setTextMatrix(2, 0, "Milking");
        frame.MSFlexGrid1.setTextMatrix(2, 1, "Electricity");
        for (const auto& [fuel, id] : {std::pair{"LPG", 12}, {"Diesel", 3}, {"Electricity", 7}}) {
            frame.Combo1.AddItem(fuel);
            frame.Combo1.setItemData(frame.Combo1.NewIndex(), id);
        }
    }
    WizardFlags flags;
    EnergySources frame{flags};
};

TEST_F(EnergySourcesTest, TheListOpensOverAFuelCellOnly) {
    frame.MSFlexGrid1.setRow(2);
    frame.MSFlexGrid1.setCol(0);
    // Column 0 holds the task rather than a fuel, so this double click leaves the list hidden.
    frame.MSFlexGrid1_DblClick();
    EXPECT_FALSE(frame.combo_visible());
    frame.MSFlexGrid1.setCol(1);
    frame.MSFlexGrid1_DblClick();
    EXPECT_TRUE(frame.combo_visible());
    // Opened over row 2's fuel cell, the list shows that cell's current text.
    EXPECT_EQ(frame.combo_text(), "Electricity");

    using Event = void (EnergySources::*)();
    for (Event closes :
         {&EnergySources::MSFlexGrid1_Click, &EnergySources::MSFlexGrid1_RowColChange,
          &EnergySources::MSFlexGrid1_Scroll}) {
        frame.MSFlexGrid1_DblClick();
        (frame.*closes)();
        EXPECT_FALSE(frame.combo_visible());
    }
    // Opening and closing the list alone leaves both flags at 0; only choosing a fuel sets them,
    // as the next test shows.
    EXPECT_EQ(flags.pending_run_kind, 0);
    EXPECT_EQ(flags.unsaved_changes, 0);
}

TEST_F(EnergySourcesTest, AChosenFuelLandsInTheCurrentRowWithItsId) {
    frame.MSFlexGrid1.setRow(1);
    frame.MSFlexGrid1.setCol(1);
    frame.MSFlexGrid1_DblClick();
    // The list is sorted: Diesel, Electricity, LPG.
    ASSERT_EQ(frame.Combo1.List(2), "LPG");
    frame.Combo1_Click(2);
    EXPECT_EQ(frame.MSFlexGrid1.TextMatrix(1, 1), "LPG");
    EXPECT_EQ(frame.MSFlexGrid1.TextMatrix(1, 3), "12");
    EXPECT_EQ(frame.MSFlexGrid1.TextMatrix(2, 1), "Electricity");
    EXPECT_FALSE(frame.combo_visible());
    // Choosing a fuel sets the run kind to 2 and records one unsaved change.
    EXPECT_EQ(flags.pending_run_kind, 2);
    EXPECT_EQ(flags.unsaved_changes, 1);

    // After form_load the grid holds a single row of four columns, so rows 1 and 2 are gone.
    frame.form_load();
    EXPECT_EQ(frame.MSFlexGrid1.Rows(), 1);
    EXPECT_EQ(frame.MSFlexGrid1.Cols(), 4);
}

}  // namespace
}  // namespace kestran
