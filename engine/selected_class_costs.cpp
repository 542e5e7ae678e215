#include "selected_class_costs.h"

#include "class_annual_cost.h"
#include "text_routines.h"

namespace kestran {

int record_selected_class_costs(ProgramState& state, const TreeModel& TreeView3) {
    for (int m = 1; m <= TreeView3.Count(); ++m) {
        if (!get_dash_part(TreeView3.node(m).Key, 1).startsWith(QLatin1Char('M'))) continue;
        const long long modifier_id = get_dash_part(TreeView3.node(m).Key, 2).toLongLong();
        const bool in_range = modifier_id >= 0 && modifier_id < ProgramState::kModifierCostCount;
        float* cost =
            in_range ? &state.selected_class_costs[static_cast<std::size_t>(modifier_id)] : nullptr;
        if (cost) *cost = 0;
        int ticked = 0;
        for (int c = TreeView3.first_child(m); c <= TreeView3.last_child(m) && ticked == 0; ++c)
            if (TreeView3.node(c).Checked) ticked = c;
        if (ticked == 0) return m;
        if (cost)
            *cost = static_cast<float>(get_class_annual_cost(
                state, get_dash_part(TreeView3.node(ticked).Key, 2).toLongLong()));
    }
    return 0;
}

QString no_class_ticked_text(const QString& modifier_name) {
    return QStringLiteral("Please select an item under ") + modifier_name + QLatin1Char('.');
}

}  // namespace kestran
