#include "modifier_string.h"

#include <algorithm>
#include <vector>

#include "assessment_run.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "run_core_data.h"
#include "text_routines.h"

namespace kestran {
namespace {

bool list_holds_number(const ListModel& list, float value) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (static_cast<float>(parse_number(list.List(i)).value_or(0.0)) == value) return true;
    return false;
}

}  // namespace

QString build_modifier_string_from_tree(AssessmentRun& run, const QString& table,
                                        long long component_id, ListModel& list) {
    ProgramState& state = run.state;
    const CoreLookupTables& tables = run.lookups();
    TreeModel& tree = run.wizard.TreeView3();
    list.Clear();
    // The label names the multi-choice class this pass hands out, whatever classes follow it.
    state.multi_class_label.clear();

    // A further pass is owed only while a multi-choice modifier still holds a ticked class that
    // no pass has taken, and only when this pass took a new one: so the passes always end, and a
    // class of another kind met later in the tree cannot cut the hand-out short.
    bool handed_out_new = false;
    bool more_to_come = false;
    const int node_count = tree.Count();
    for (int m = 1; m <= node_count; ++m) {
        const int first = tree.first_child(m);
        const int last = tree.last_child(m);
        if (first > last) continue;
        const long long modifier_id = get_dash_part(tree.node(m).Key, 2).toLongLong();
        const bool multi_choice = run.core->mod_classes_type(modifier_id) == 1;
        for (int c = first; c <= last; ++c) {
            if (!tree.node(c).Checked) continue;
            const QString class_text = get_dash_part(tree.node(c).Key, 2);
            const long long class_id = class_text.toLongLong();
            if (!run.core->class_comp_tab_exists(component_id, class_id, table)) continue;
            if (multi_choice) {
                state.multi_class_modifier_id = static_cast<float>(modifier_id);
                if (list_holds_number(run.ctx.trial.MS_List, static_cast<float>(class_id)))
                    continue;
            }
            list.AddItem(class_text);
            if (multi_choice) {
                state.multi_class_label = get_modifier_name(tables, modifier_id) +
                                          QStringLiteral(": ") + get_class_name(tables, class_id);
                run.ctx.trial.MS_List.AddItem(class_text);
                handed_out_new = true;
                if (c != last) more_to_come = true;
                break;
            }
        }
    }
    state.multi_class_pending = handed_out_new && more_to_come ? -1 : 0;

    std::vector<QString> ids;
    for (int i = 0; i < list.ListCount(); ++i) ids.push_back(list.List(i));
    std::stable_sort(ids.begin(), ids.end(), [](const QString& a, const QString& b) {
        return a.toDouble() < b.toDouble();
    });
    QStringList joined(ids.begin(), ids.end());
    return joined.join(QLatin1Char('-'));
}

}  // namespace kestran
