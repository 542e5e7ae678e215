#include "predicates.h"

#include "core_table_keys.h"
#include "database.h"
#include "factor_tables.h"
#include "list_model.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"

namespace kestran {
namespace {

bool has_row(const ProgramState& state, const Select& select) {
    Database db = Database::open_for_reading(state.core_db_path);
    return !db.OpenRecordset(select).Eof();
}

// A variable modifier that the user keeps fixed for this assessment: listed in List5 without
// being selected. Flag 1 asks for the stored type alone.
bool held_fixed_in_wizard(const ListModel* List5, long long modifier_id, int wizard_flag) {
    if (wizard_flag == 1 || !List5) return false;
    for (int i = 0; i < List5->ListCount(); ++i)
        if (List5->ItemData(i) == modifier_id && !List5->Selected(i)) return true;
    return false;
}

}  // namespace

std::optional<int> is_listed_id_pair(long long component_id, long long data_id) {
    struct Pair {
        long long component_id;
        long long data_id;
    };
    static constexpr Pair kPercentagePairs[] = {{7, 45}, {27, 15}, {60, 52}};
    for (const Pair& pair : kPercentagePairs)
        if (pair.component_id == component_id && pair.data_id == data_id) return 1;
    return std::nullopt;
}

std::optional<int> is_option_unchecked(const ListViewModel* ListView1, long long component_id) {
    constexpr std::size_t kCompIdSubItem = 5;
    if (!ListView1) return std::nullopt;
    for (int index = 1; index <= ListView1->Count(); ++index) {
        const ListViewModel::Item& item = ListView1->ListItems(index);
        if (item.ListSubItems.size() < kCompIdSubItem) continue;
        // IDs read from list text compare as single-precision numbers.
        const std::optional<double> listed = parse_number(item.ListSubItems[kCompIdSubItem - 1]);
        if (listed && static_cast<float>(*listed) == static_cast<float>(component_id))
            return item.Checked ? 0 : 1;
    }
    return std::nullopt;
}

int comp_link_icon(const ProgramState& state, long long component_id) {
    const Select links = Select(QStringLiteral("Component Links"))
                             .where(Condition::eq(QStringLiteral("Component ID1"), component_id))
                             .or_(Condition::eq(QStringLiteral("Component ID2"), component_id));
    return has_row(state, links) ? 3 : 2;
}

int ent_has_children(const ProgramState& state, long long enterprise_id) {
    return has_row(state, core_rows(QStringLiteral("Enterprise Stucture"))
                              .where(Condition::eq(QStringLiteral("Parent ID"), enterprise_id)))
               ? 1
               : 0;
}

int ent_has_data_item(const ProgramState& state, long long enterprise_id, long long data_id) {
    const Select items = core_rows(QStringLiteral("Data Items"))
                             .where(Condition::eq(QStringLiteral("Enterprise ID"), enterprise_id))
                             .and_(Condition::eq(QStringLiteral("Data ID"), data_id));
    return has_row(state, items) ? 1 : 0;
}

int get_class_mod_type_in_wizard(const CoreLookupTables& tables, const ListModel* List5,
                                 long long class_id, int wizard_flag) {
    if (class_id == 0) return 0;
    const auto info = table_entry(tables.class_mod_info, class_id);
    if (held_fixed_in_wizard(List5, info[CoreLookupTables::kModIdColumn], wizard_flag)) return 1;
    return info[CoreLookupTables::kModTypeColumn];
}

int get_modifier_mod_type_in_wizard(const CoreLookupTables& tables, const ListModel* List5,
                                    const QVariant& modifier_id, int wizard_flag) {
    const long long modifier = loose_id(modifier_id);
    if (modifier == 0) return 0;
    if (held_fixed_in_wizard(List5, modifier, wizard_flag)) return 1;
    return table_entry(tables.modifier_mod_types, modifier);
}

int get_mod_classes_type(const ProgramState& state, const QVariant& modifier_id) {
    const long long modifier = loose_id(modifier_id);
    return modifier == 0 ? 0 : get_modifier_classes_type(state, modifier);
}

int class_has_impact_rows(const ProgramState& state, long long class_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    for (const QString& table : factor_table_names())
        if (!db.OpenRecordset(core_rows(table).where(Condition::class_in_key(class_id))).Eof())
            return 1;
    return 0;
}

int class_comp_tab_exists(const ProgramState& state, long long component_id, long long class_id,
                          const QString& table_name) {
    const Select row = core_rows(QStringLiteral("Class-Comp-Tab"))
                           .where(Condition::eq(QStringLiteral("Class ID"), class_id))
                           .and_(Condition::eq(QStringLiteral("Comp ID"), component_id))
                           .and_(Condition::eq(QStringLiteral("Table"), table_name));
    return has_row(state, row) ? 1 : 0;
}

}  // namespace kestran
