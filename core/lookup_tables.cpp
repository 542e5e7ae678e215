#include "lookup_tables.h"

#include <limits>
#include <optional>

#include "database.h"
#include "database_content_memo.h"
#include "record_values.h"

namespace kestran {
namespace {

// An ID field that names a place of a table with places 0..max.
std::optional<int> place(const Recordset& rs, const QString& field, int max) {
    const std::optional<long long> id = whole_field(rs, field);
    if (!id || *id < 0 || *id > max) return std::nullopt;
    return static_cast<int>(*id);
}

std::optional<std::int16_t> int16_field(const Recordset& rs, const QString& field) {
    const std::optional<long long> value = whole_field(rs, field);
    if (!value || *value < std::numeric_limits<std::int16_t>::min() ||
        *value > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(*value);
}

std::optional<QString> name_field(const Recordset& rs, const QString& field) {
    if (rs.is_null(field)) return std::nullopt;
    return rs.text(field);
}

template <std::size_t N>
bool store_name(std::array<QString, N>& names, const Recordset& rs, const QString& id_field,
                const QString& name_field_name) {
    const auto id = place(rs, id_field, static_cast<int>(N) - 1);
    const auto name = name_field(rs, name_field_name);
    if (!id || !name) return false;
    names[static_cast<std::size_t>(*id)] = *name;
    return true;
}

ClassFlagTable* flag_table_named(CoreLookupTables& tables, const QString& table) {
    // Exact, case-sensitive names: only these three factor tables matter to the readers.
    if (table == QLatin1String("Emissions")) return &tables.comp_class_emissions;
    if (table == QLatin1String("Sequestration")) return &tables.comp_class_sequestration;
    if (table == QLatin1String("Other impacts")) return &tables.comp_class_other_impacts;
    return nullptr;
}

}  // namespace

std::int16_t ClassFlagTable::operator()(long long component_id, long long class_id) const {
    if (component_id < 0 || component_id >= kSize || class_id < 0 || class_id >= kSize) return 0;
    const std::size_t at = index(component_id, class_id);
    return static_cast<std::int16_t>((flags_[at / 64] >> (at % 64)) & 1);
}

namespace {

CoreLookupTables read_core_lookup_tables(Database& db) {
    using T = CoreLookupTables;
    T tables;
    const auto walk = [&](const char* table, const auto& take_row) {
        for (Recordset rs = db.OpenRecordset(Select(QString::fromUtf8(table))); !rs.Eof();
             rs.MoveNext())
            if (!take_row(rs)) ++tables.skipped_rows;
    };

    walk("Class-Comp-Tab", [&](const Recordset& rs) {
        ClassFlagTable* flags = flag_table_named(tables, rs.text(QStringLiteral("Table")));
        if (!flags) return true;
        const auto component = place(rs, QStringLiteral("Comp ID"), T::kMaxComponentId);
        const auto cls = place(rs, QStringLiteral("Class ID"), T::kMaxClassId);
        if (!component || !cls) return false;
        flags->set(*component, *cls);
        return true;
    });

    walk("Modifier Classes", [&](const Recordset& rs) {
        const auto cls = place(rs, QStringLiteral("Class ID"), T::kMaxClassId);
        const auto mod_type = int16_field(rs, QStringLiteral("Mod Type"));
        const auto mod_id = int16_field(rs, QStringLiteral("Mod ID"));
        const bool info_held = cls && mod_type && mod_id;
        if (info_held) tables.class_mod_info[static_cast<std::size_t>(*cls)] = {*mod_type, *mod_id};
        const bool name_held = store_name(tables.class_names, rs, QStringLiteral("Class ID"),
                                          QStringLiteral("Class Name"));
        return info_held && name_held;
    });

    walk("Modifiers", [&](const Recordset& rs) {
        const auto modifier = place(rs, QStringLiteral("Modifier ID"), T::kMaxModifierId);
        const auto mod_type = int16_field(rs, QStringLiteral("Mod Type"));
        if (modifier && mod_type)
            tables.modifier_mod_types[static_cast<std::size_t>(*modifier)] = *mod_type;
        const bool name_held = store_name(tables.modifier_names, rs, QStringLiteral("Modifier ID"),
                                          QStringLiteral("Modifier Name"));
        return modifier && mod_type && name_held;
    });

    walk("Components", [&](const Recordset& rs) {
        return store_name(tables.component_names, rs, QStringLiteral("Component ID"),
                          QStringLiteral("Component Name"));
    });
    return tables;
}

const QString kMemoName = QStringLiteral("core lookup tables");

}  // namespace

std::shared_ptr<const CoreLookupTables> core_lookup_tables_of(const QString& core_db_path) {
    return worked_once_for_file<CoreLookupTables>(core_db_path, kMemoName,
                                                  read_core_lookup_tables);
}

long long core_lookup_tables_asks() { return memo_asks(kMemoName); }

}  // namespace kestran
