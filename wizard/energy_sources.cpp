/*
 * A double-click on a fuel cell opens the drop-down over it; choosing an entry writes the fuel and
 * its ID into the current row, closes the list and marks the farm changed.
 */
#include "energy_sources.h"

namespace kestran {

namespace {
constexpr int kFuelCol = 1;
constexpr int kFuelIdCol = 3;
}  // namespace

void EnergySources::form_load() {
    MSFlexGrid1.setRows(1);
    combo_visible_ = false;
}

void EnergySources::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1.Col() != kFuelCol) return;
    combo_text_ = MSFlexGrid1.TextMatrix(MSFlexGrid1.Row(), kFuelCol);
    combo_visible_ = true;
}

void EnergySources::Combo1_Click(int index) {
    // An index outside the list, such as -1, changes nothing.
    if (index < 0 || index >= Combo1.ListCount()) return;
    const int row = MSFlexGrid1.Row();
    MSFlexGrid1.setTextMatrix(row, kFuelIdCol, QString::number(Combo1.ItemData(index)));
    MSFlexGrid1.setTextMatrix(row, kFuelCol, Combo1.List(index));
    combo_text_ = Combo1.List(index);
    combo_visible_ = false;
    flags_.pending_run_kind = 2;
    flags_.unsaved_changes = 1;
}

}  // namespace kestran
