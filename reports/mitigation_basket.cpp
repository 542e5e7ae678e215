#include "mitigation_basket.h"

#include "one_field_lookups.h"
#include "text_routines.h"

namespace kestran {

MitigationBasket::MitigationBasket(const ProgramState& state, DialogService& dialogs)
    : state_(state), dialogs_(dialogs) {}

MitigationBasket::AddResult MitigationBasket::add_option(long long class_id) {
    const auto tables_held = state_.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
    const long long modifier_id = get_class_modifier_id(tables, class_id);
    const QString modifier_name = get_modifier_name(tables, modifier_id);
    const QString class_name = get_class_name(tables, class_id);
    const QString line_breaks = QStringLiteral("\r\n\r\n");
    for (int i = 0; i < list_.ListCount();) {
        const long long entry_class = list_.ItemData(i);
        if (entry_class == class_id) return AddResult::AlreadyThere;
        if (get_class_modifier_id(tables, entry_class) != modifier_id) {
            ++i;
            continue;
        }
        list_.setListIndex(i);
        const QString question = QStringLiteral("Do you want to replace: ") + line_breaks +
                                 list_.List(i) + line_breaks + QStringLiteral(" with:") +
                                 line_breaks + modifier_name + QStringLiteral(": ") + class_name +
                                 QStringLiteral("?");
        if (dialogs_.MsgBox(question, msgbox::YesNo + msgbox::Question,
                            QStringLiteral("Modifier class already selected")) != msgbox::Yes)
            return AddResult::Declined;
        list_.RemoveItem(i);
        i = 0;
    }
    list_.AddItem(modifier_name + QStringLiteral(": ") + class_name);
    list_.setItemData(list_.NewIndex(), static_cast<long>(class_id));
    return AddResult::Added;
}

void MitigationBasket::delete_selected() {
    const int i = list_.ListIndex();
    if (i < 0) return;
    list_.RemoveItem(i);
    if (list_.ListCount() > 0) list_.setListIndex(i > 0 ? i - 1 : 0);
}

void MitigationBasket::apply(TreeModel& TreeView3, ProgramState& state) {
    const auto tables_held = state_.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
    for (int e = 0; e < list_.ListCount(); ++e) {
        list_.setListIndex(e);
        const long long class_id = list_.ItemData(e);
        const long long modifier_id = get_class_modifier_id(tables, class_id);
        for (int n = 1; n <= TreeView3.Count(); ++n) {
            const QString& key = TreeView3.node(n).Key;
            if (!get_dash_part(key, 1).startsWith(QLatin1Char('M')) ||
                get_dash_part(key, 2).toLongLong() != modifier_id)
                continue;
            for (int c = TreeView3.first_child(n); c <= TreeView3.last_child(n); ++c) {
                TreeModel::Node& child = TreeView3.node(c);
                child.Checked = get_dash_part(child.Key, 2).toLongLong() == class_id;
            }
        }
    }
    state.rerun_requested = 1;
}

}  // namespace kestran
