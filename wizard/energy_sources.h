#pragma once

#include <QString>

#include "grid.h"
#include "list_model.h"
#include "wizard_models.h"

namespace kestran {

// The "Energy sources" frame `FR3` of the wizard: a grid of activities with their fuel
// (`MSFlexGrid1`: the activity, the fuel, and two hidden columns, the last the fuel's ID) and a
// drop-down list of fuels (`Combo1`) that opens over the fuel cell. No step shows the frame and
// nothing fills it; its handlers are kept with it.
class EnergySources {
  public:
    explicit EnergySources(WizardFlags& flags) : flags_(flags) {}

    // The wizard's load: the grid goes back to its header row.
    void form_load();

    // Click, RowColChange and Scroll of the grid close the list.
    void MSFlexGrid1_Click() { combo_visible_ = false; }
    void MSFlexGrid1_RowColChange() { combo_visible_ = false; }
    void MSFlexGrid1_Scroll() { combo_visible_ = false; }
    // Opens the list over the current cell when it is a fuel cell, holding the cell's text.
    void MSFlexGrid1_DblClick();
    // The list's entry `index` chosen: the current row takes the fuel and its ID, the list
    // closes, and the farm counts as changed.
    void Combo1_Click(int index);

    bool combo_visible() const { return combo_visible_; }
    const QString& combo_text() const { return combo_text_; }

    Grid MSFlexGrid1{1, 4};
    Grid MSFlexGrid3{2, 2};  // held by the frame, used by nothing
    ListModel Combo1{true};

  private:
    WizardFlags& flags_;
    bool combo_visible_ = false;
    QString combo_text_;
};

}  // namespace kestran
