#include "asked_data_items.h"

#include <algorithm>

#include "core_table_keys.h"
#include "database.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "selection_node_codes.h"

namespace kestran {
namespace {

Recordset rows_of_component(Database& core, const QString& table, long long component_id) {
    return core.OpenRecordset(
        core_rows(table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
}

bool class_allows(const TreeModel& classes, long long mod_class) {
    for (int i = 1; i <= classes.Count(); ++i)
        if (item_kind(classes, i) == kClassKind && item_id(classes, i) == mod_class)
            return classes.node(i).Checked;
    return true;
}

bool linked_item_applies(const ProgramState& state, const TreeModel& components,
                         const std::vector<long long>& enterprise_ids, long long data_id) {
    if (std::none_of(enterprise_ids.begin(), enterprise_ids.end(), [&](long long enterprise) {
            return ent_has_data_item(state, enterprise, data_id) == 1;
        }))
        return false;
    const long long crop = get_data_item_crop_id(state, data_id);
    if (crop == 0) return true;
    for (int i = 1; i <= components.Count(); ++i)
        if (components.node(i).Checked && item_kind(components, i) != kComponentKind &&
            get_component_crop_id(state, item_id(components, i)) == crop)
            return true;
    return false;
}

void add(std::vector<long long>& items, long long data_id) {
    if (std::find(items.begin(), items.end(), data_id) == items.end()) items.push_back(data_id);
}

}  // namespace

std::vector<long long> calculation_data_items(const ProgramState& state,
                                              const TreeModel& components,
                                              const TreeModel& classes) {
    Database core = Database::open_for_reading(state.core_db_path);
    std::vector<long long> items;
    for (int i = 1; i <= components.Count(); ++i) {
        if (!components.node(i).Checked || item_kind(components, i) != kSubComponentKind) continue;
        for (Recordset rs =
                 rows_of_component(core, QStringLiteral("Data-Comp-Calcs"), item_id(components, i));
             !rs.Eof(); rs.MoveNext()) {
            const long long data_id = rs.whole(QStringLiteral("Data ID"));
            if (class_allows(classes, get_data_item_mod_class(state, data_id))) add(items, data_id);
        }
    }
    return items;
}

std::vector<long long> asked_data_items(const ProgramState& state, const TreeModel& components,
                                        const TreeModel& classes,
                                        const std::vector<long long>& enterprise_ids) {
    std::vector<long long> items = calculation_data_items(state, components, classes);
    Database core = Database::open_for_reading(state.core_db_path);
    for (int i = 1; i <= components.Count(); ++i) {
        if (!components.node(i).Checked) continue;
        for (Recordset rs =
                 rows_of_component(core, QStringLiteral("Data-Comp Links"), item_id(components, i));
             !rs.Eof(); rs.MoveNext()) {
            const long long data_id = rs.whole(QStringLiteral("Data ID"));
            if (linked_item_applies(state, components, enterprise_ids, data_id))
                add(items, data_id);
        }
    }
    return items;
}

}  // namespace kestran
