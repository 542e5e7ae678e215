#include "comp_mod_tables.h"

#include <algorithm>
#include <unordered_map>

#include "core_rows.h"
#include "modifier_key.h"

namespace kestran {
namespace {

template <typename T>
void append_once(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Per component, its factor-row keys: the tables in their fixed order, rows in stored order
// within each, which fixes the order in which modifiers are first met.
std::unordered_map<long long, std::vector<QString>> keys_by_component(Database& db) {
    std::unordered_map<long long, std::vector<QString>> keys;
    for (const QString& table : factor_table_names())
        for (const FactorKey& row : read_factor_keys(db, table))
            keys[row.component_id].push_back(row.modifiers);
    return keys;
}

void rebuild_comp_mod(Database& db, const std::vector<long long>& components) {
    db.DeleteRows(Select(QStringLiteral("Comp-Mod")));
    const auto keys = keys_by_component(db);
    const auto classes = read_class_info(db);
    for (long long component : components) {
        const auto found = keys.find(component);
        if (found == keys.end()) continue;
        std::vector<long long> modifiers;
        for (const QString& key : found->second)
            for (long long class_id : classes_in_key(key)) {
                // A key naming a class the database does not hold points at no modifier.
                const auto info = classes.find(class_id);
                if (info != classes.end()) append_once(modifiers, info->second.modifier_id);
            }
        for (long long modifier : modifiers)
            db.execute(QStringLiteral("INSERT INTO [Comp-Mod] ([Comp ID], [Mod ID]) VALUES (?, ?)"),
                       {QVariant::fromValue(component), QVariant::fromValue(modifier)});
    }
}

void rebuild_data_comp_calcs(Database& db, const std::vector<long long>& components) {
    db.DeleteRows(Select(QStringLiteral("Data-Comp-Calcs")));
    std::unordered_map<long long, std::vector<long long>> items_by_calc;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations Details"))); !rs.Eof();
         rs.MoveNext())
        if (rs.whole(QStringLiteral("Type")) == 1)
            items_by_calc[rs.whole(QStringLiteral("Calc ID"))].push_back(
                rs.whole(QStringLiteral("DP ID")));
    std::unordered_map<long long, std::vector<long long>> calcs_by_component;
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("Calculations"))); !rs.Eof();
         rs.MoveNext())
        calcs_by_component[rs.whole(QStringLiteral("Component ID"))].push_back(
            rs.whole(QStringLiteral("Calc ID")));

    for (long long component : components) {
        std::vector<long long> items;
        for (long long calc : calcs_by_component[component])
            for (long long item : items_by_calc[calc]) append_once(items, item);
        for (long long item : items)
            db.execute(
                QStringLiteral(
                    "INSERT INTO [Data-Comp-Calcs] ([Component ID], [Data ID]) VALUES (?, ?)"),
                {QVariant::fromValue(component), QVariant::fromValue(item)});
    }
}

}  // namespace

void rebuild_comp_mod_tables(Database& db, BusyIndicator* busy) {
    const BusyPointer pointer(busy);
    refuse_differing_keyed_rows(db);
    Transaction transaction(db);
    const std::vector<long long> components = second_level_components(db);
    rebuild_comp_mod(db, components);
    rebuild_data_comp_calcs(db, components);
    transaction.commit();
}

}  // namespace kestran
