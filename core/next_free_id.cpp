#include "next_free_id.h"

#include <vector>

#include "database.h"
#include "record_values.h"

namespace kestran {

long long next_free_id(Database& db, const QString& table, const QString& id_field) {
    Recordset rs = db.OpenRecordset(Select(table));
    const long long n = rs.RecordCount();
    // used[i] for the candidates 1 .. n + 1; IDs outside them cannot be the answer.
    std::vector<bool> used(static_cast<std::size_t>(n) + 2, false);
    for (; !rs.Eof(); rs.MoveNext()) {
        const std::optional<long long> id = whole_field(rs, id_field);
        if (id && *id >= 1 && *id <= n + 1) used[static_cast<std::size_t>(*id)] = true;
    }
    long long candidate = 1;
    while (used[static_cast<std::size_t>(candidate)]) ++candidate;
    return candidate;
}

namespace {

long long lowest_free_id(Database db, const char* table, const char* id_field) {
    return next_free_id(db, QString::fromUtf8(table), QString::fromUtf8(id_field));
}

long long next_core_id(const ProgramState& state, const char* table, const char* id_field) {
    return lowest_free_id(Database::open_for_reading(state.core_db_path), table, id_field);
}

}  // namespace

long long next_component_id(const ProgramState& state) {
    return next_core_id(state, "Components", "Component ID");
}
long long next_reference_id(const ProgramState& state) {
    return next_core_id(state, "References", "Ref ID");
}
long long next_bookmark_id(const ProgramState& state) {
    return lowest_free_id(Database::open_for_reading(state.current_bookmark_path), "Bookmarks",
                          "Bookmark ID");
}
long long next_calculation_id(const ProgramState& state) {
    return next_core_id(state, "Calculations", "Calc ID");
}
long long next_data_item_id(const ProgramState& state) {
    return next_core_id(state, "Data Items", "Data ID");
}
long long next_case_study_id(const ProgramState& state) {
    return next_core_id(state, "Case Studies", "CS ID");
}
long long next_case_study_option_id(const ProgramState& state) {
    return next_core_id(state, "Case Studies Mitigation", "MO ID");
}
long long next_unit_id(const ProgramState& state) {
    return next_core_id(state, "Units", "Unit_ID");
}
long long next_modifier_id(const ProgramState& state) {
    return next_core_id(state, "Modifiers", "Modifier ID");
}
long long next_modifier_class_id(const ProgramState& state) {
    return next_core_id(state, "Modifier Classes", "Class ID");
}
long long next_typology_id(const ProgramState& state) {
    return next_core_id(state, "Typology", "Type ID");
}

}  // namespace kestran
