#pragma once

#include <QString>

#include "selection_tree_nodes.h"
#include "tree_model.h"
#include "wizard_session.h"

// What a user does in the wizard without its window, for the tests that walk it.

namespace kestran::test {

// Sets the quantity of data item `id` in the wizard's quantities grid, as the user types it into
// the cell's editor: the farm is changed and to be calculated again.
inline void type_quantity(WizardSession& wizard, const char* id, const char* value) {
    using Col = WizardSelection::QuantityCol;
    for (int r = 1; r < wizard.MSFlexGrid2.Rows(); ++r) {
        if (wizard.MSFlexGrid2.TextMatrix(r, Col::DataItemId) != QLatin1String(id)) continue;
        wizard.MSFlexGrid2.setRow(r);
        wizard.MSFlexGrid2.setCol(Col::Data);
        wizard.steps().Text2_Change(QLatin1String(value));
    }
}

// What the basket's Apply does to the modifier tree: the class alone ticked under its modifier.
inline void tick_class_alone(TreeModel& tree, long long class_id) {
    const QString code = QStringLiteral("N%1").arg(class_id);
    for (int i = 1; i <= tree.Count(); ++i) {
        if (item_code(tree, i) != code) continue;
        const int modifier = tree.node(i).Parent;
        for (int c = tree.first_child(modifier); c <= tree.last_child(modifier); ++c)
            tree.node(c).Checked = c == i;
    }
}

}  // namespace kestran::test
