#include "farm_state.h"

#include "text_routines.h"

namespace kestran {

FarmState farm_state(const ProgramState& state, WizardSelection& wizard) {
    FarmState farm;
    const TreeModel& components = wizard.TreeView2();
    for (int i = 1; i <= components.Count(); ++i) {
        const TreeModel::Node& node = components.node(i);
        if (!node.Checked) continue;
        // A sub-component is calculated once under each component it is ticked under.
        const QString under =
            node.Parent > 0 ? get_dash_part(components.node(node.Parent).Key, 1) : QString();
        farm.ticked << under + QLatin1Char('/') + get_dash_part(node.Key, 1);
    }
    const TreeModel& modifiers = wizard.TreeView3();
    for (int i = 1; i <= modifiers.Count(); ++i)
        if (modifiers.node(i).Checked) farm.ticked << get_dash_part(modifiers.node(i).Key, 1);
    farm.ticked.sort();
    farm.quantities = state.data_values;
    farm.gwp = state.gwp();
    return farm;
}

}  // namespace kestran
