#include "expand_listmodvar.h"

#include <QStringList>

#include "list_fillers.h"
#include "number_text.h"
#include "one_field_lookups.h"

namespace kestran {
namespace {

bool holds_number(const ListModel& list, double number) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (parse_number(list.List(i)) == number) return true;
    return false;
}

}  // namespace

void expand_listmodvar(const ProgramState& state, ListModel& ListModVar, ListModel& ListModVar2) {
    // The classes listed at the start: a sorted list moves its entries as classes are added.
    QStringList listed;
    for (int i = 0; i < ListModVar.ListCount(); ++i) listed << ListModVar.List(i);
    const auto tables = state.core_lookup_tables();
    for (const QString& class_id : listed) {
        const long long modifier_id = get_class_modifier_id(*tables, class_id);
        fill_modifier_classes_list(state, ListModVar2, modifier_id, 1);
        for (int i = 0; i < ListModVar2.ListCount(); ++i) {
            const long class_of_modifier = ListModVar2.ItemData(i);
            if (!holds_number(ListModVar, static_cast<double>(class_of_modifier)))
                ListModVar.AddItem(QString::number(class_of_modifier));
        }
    }
}

}  // namespace kestran
