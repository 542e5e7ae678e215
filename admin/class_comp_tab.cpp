#include "class_comp_tab.h"

#include <set>
#include <unordered_map>

#include "core_rows.h"
#include "modifier_key.h"

namespace kestran {

void rebuild_class_comp_tab(Database& db, BusyIndicator* busy) {
    const BusyPointer pointer(busy);
    refuse_differing_keyed_rows(db);
    Transaction transaction(db);
    db.DeleteRows(Select(QStringLiteral("Class-Comp-Tab")));

    const std::vector<long long> components =
        distinct_ids(db, Select(QStringLiteral("Components")), QStringLiteral("Component ID"));
    std::unordered_map<long long, std::size_t> component_position;
    for (std::size_t i = 0; i < components.size(); ++i)
        component_position.emplace(components[i], i);

    // Per class, the (component position, table index) pairs where it occurs; the set orders them
    // as they are to be written.
    std::unordered_map<long long, std::set<std::pair<std::size_t, qsizetype>>> occurrences;
    const QStringList& tables = factor_table_names();
    for (qsizetype t = 0; t < tables.size(); ++t)
        for (const FactorKey& row : read_factor_keys(db, tables[t])) {
            const auto position = component_position.find(row.component_id);
            if (position == component_position.end()) continue;
            for (long long class_id : classes_in_key(row.modifiers))
                occurrences[class_id].emplace(position->second, t);
        }

    for (long long class_id :
         distinct_ids(db, Select(QStringLiteral("Modifier Classes")), QStringLiteral("Class ID")))
        for (const auto& [position, t] : occurrences[class_id])
            db.execute(QStringLiteral("INSERT INTO [Class-Comp-Tab] ([Class ID], [Comp ID], "
                                      "[Table]) VALUES (?, ?, ?)"),
                       {QVariant::fromValue(class_id), QVariant::fromValue(components[position]),
                        tables[t]});
    transaction.commit();
}

}  // namespace kestran
