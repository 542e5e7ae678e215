#include "one_field_lookups.h"

#include <initializer_list>
#include <optional>
#include <stdexcept>

#include "core_table_keys.h"
#include "database.h"
#include "factor_tables.h"
#include "no_data.h"
#include "number_text.h"
#include "record_values.h"
#include "sqlite_file_check.h"
#include "xsave_tables.h"

namespace kestran {
namespace {

bool is_empty(const QVariant& value) {
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QString text_of(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.typeId() == QMetaType::Double) return format_number(value.toDouble());
    return value.toString();
}

long long whole_of(const QVariant& value) { return whole_number(value).value_or(0); }

// The statement "every row of `table` whose `key` equals the ID": its first row's `fields`, an
// empty one replaced by `when_empty` unless that is invalid (the field as stored); nothing
// when no row has the ID.
std::optional<QVariantList> first_row(Database db, const QString& table, const QString& key,
                                      long long id, std::initializer_list<QString> fields,
                                      const QVariant& when_empty = {}) {
    Recordset rs = db.OpenRecordset(core_rows(table).where(Condition::eq(key, id)));
    if (rs.Eof()) return std::nullopt;
    QVariantList values;
    for (const QString& field : fields) {
        const QVariant value = rs.field(field);
        values << (is_empty(value) && when_empty.isValid() ? when_empty : value);
    }
    return values;
}

// One field of one record: the answer for no row and for an empty field are the table's.
struct FieldLookup {
    QString table;
    QString key;
    QString field;
    QVariant no_row;      // invalid: nothing
    QVariant when_empty;  // invalid: as stored
};

QVariant one_field(const ProgramState& state, const FieldLookup& lookup, long long id) {
    const auto row = first_row(Database::open_for_reading(state.core_db_path), lookup.table,
                               lookup.key, id, {lookup.field}, lookup.when_empty);
    return row ? row->front() : lookup.no_row;
}

FieldLookup modifier_field(const char* field) {
    return {QStringLiteral("Modifiers"),
            QStringLiteral("Modifier ID"),
            QString::fromUtf8(field),
            1,
            {}};
}
FieldLookup component_field(const char* field, const QVariant& when_empty = {}) {
    return {QStringLiteral("Components"),
            QStringLiteral("Component ID"),
            QString::fromUtf8(field),
            {},
            when_empty};
}
FieldLookup data_item_field(const char* field, const QVariant& no_row, const QVariant& when_empty) {
    return {QStringLiteral("Data Items"), QStringLiteral("Data ID"), QString::fromUtf8(field),
            no_row, when_empty};
}
FieldLookup by_id(const char* table, const char* key, const char* field) {
    return {QString::fromUtf8(table), QString::fromUtf8(key), QString::fromUtf8(field), {}, {}};
}

// The field a mode picks; nothing for a mode without a field.
const char* pick(int mode, std::initializer_list<const char*> fields_by_mode) {
    return mode >= 1 && mode <= static_cast<int>(fields_by_mode.size())
               ? fields_by_mode.begin()[mode - 1]
               : nullptr;
}

}  // namespace

QString get_class_costs(const ProgramState& state, long long class_id, int mode) {
    const auto row =
        first_row(Database::open_for_reading(state.core_db_path),
                  QStringLiteral("Modifier Classes"), QStringLiteral("Class ID"), class_id,
                  {QStringLiteral("Capital costs"), QStringLiteral("Annual costs")});
    if (!row) return {};
    return class_costs_text(row->at(0), row->at(1), mode);
}

QString class_costs_text(const QVariant& capital, const QVariant& annual, int mode) {
    // An empty score reads "0".
    const auto score = [](const QVariant& value) {
        return is_empty(value) ? QStringLiteral("0") : text_of(value);
    };
    if (mode == 1) return score(capital);
    return score(capital) + QLatin1Char('#') + score(annual);
}

QString get_class_economics(const ProgramState& state, long long class_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    QString phrases;
    for (Recordset rs =
             db.OpenRecordset(Select(QStringLiteral("Mod Class Economics"))
                                  .where(Condition::eq(QStringLiteral("Class ID"), class_id)));
         !rs.Eof(); rs.MoveNext()) {
        if (!phrases.isEmpty()) phrases += QLatin1Char('^');
        phrases += rs.text(QStringLiteral("Economic info"));
    }
    return phrases;
}

QString get_core_db_version(const ProgramState& state) {
    Database db = Database::open_for_reading(state.core_db_path);
    Recordset rs = db.OpenRecordset(Select(QStringLiteral("Version")));
    return rs.Eof() ? QString() : rs.text(QStringLiteral("Version"));
}

QString get_saved_farm_field(const ProgramState& state, const QString& file_path,
                             const QString& field_name) {
    Database db = Database::open_for_reading(file_path);
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("XSave Farm") + xsave_suffix(state.xsave_scenario)));
    return rs.Eof() ? QString() : rs.text(field_name);
}

double get_saved_results_total(const ProgramState& state, const QString& file_path, int which) {
    const char* field = pick(which, {"Emissions", "Sequestration"});
    if (!field) return 0;
    try {
        Database db = Database::open_for_reading(file_path);
        Recordset rs = db.OpenRecordset(
            Select(QStringLiteral("XSave Results") + xsave_suffix(state.xsave_scenario)));
        if (rs.Eof()) return kNoValue;
        // A total that is no number is none: read as 0, it would stand as a calculated farm.
        return finite_stored_number(rs.field(QString::fromUtf8(field))).value_or(kNoValue);
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
        return kNoValue;
    } catch (const std::exception&) {
        return kNoValue;
    }
}

int get_modifier_mod_type(const ProgramState& state, long long modifier_id) {
    return static_cast<int>(whole_of(one_field(state, modifier_field("Mod Type"), modifier_id)));
}

int get_modifier_classes_type(const ProgramState& state, long long modifier_id) {
    return static_cast<int>(
        whole_of(one_field(state, modifier_field("Classes Type"), modifier_id)));
}

double get_component_source_value(const ProgramState& state, const QString& table,
                                  long long component_id, const QString& field_name) {
    if (!factor_table_names().contains(table))
        throw std::invalid_argument("not a factor table: " + table.toStdString());
    const QVariant value = one_field(
        state, {table, QStringLiteral("Component ID"), field_name, {}, 0.0}, component_id);
    return value.toDouble();
}

QString get_unit_text(const ProgramState& state, long long unit_id, int mode) {
    if (mode < 1 || mode > 3) return {};
    const auto row = first_row(Database::open_for_reading(state.core_db_path),
                               QStringLiteral("Units"), QStringLiteral("Unit_ID"), unit_id,
                               {QStringLiteral("Unit_text"), QStringLiteral("Unit_short")});
    if (!row) return {};
    if (mode == 1) return text_of(row->at(0));
    if (mode == 2) return text_of(row->at(1));
    return text_of(row->at(0)) + QStringLiteral(" (") + text_of(row->at(1)) + QLatin1Char(')');
}

long long get_component_category_id(const ProgramState& state, long long component_id) {
    return whole_of(one_field(state, component_field("Component Category"), component_id));
}

long long get_component_crop_id(const ProgramState& state, long long component_id) {
    return whole_of(one_field(state, component_field("Crop ID", 0), component_id));
}

int get_component_type(const ProgramState& state, long long component_id) {
    return static_cast<int>(whole_of(one_field(state, component_field("Type"), component_id)));
}

QString get_category_name(const ProgramState& state, long long category_id) {
    return text_of(one_field(state, by_id("Component Categories", "Category ID", "Category Name"),
                             category_id));
}

QString get_data_item_text(const ProgramState& state, long long data_id, int mode) {
    const char* field = pick(mode, {"Description", "Short"});
    if (!field) return {};
    return text_of(one_field(state, data_item_field(field, {}, {}), data_id));
}

QString get_data_item_economics(const ProgramState& state, long long data_id, int mode) {
    const FieldLookup lookup =
        mode == 1
            ? data_item_field("Economic Impact", QStringLiteral("0"), QStringLiteral("None"))
            : data_item_field("Economic text", QStringLiteral("0"), QStringLiteral("Unknown"));
    return text_of(one_field(state, lookup, data_id));
}

int get_data_item_output(const ProgramState& state, long long data_id) {
    return static_cast<int>(whole_of(one_field(state, data_item_field("Output", 0, 0), data_id)));
}

long long get_data_item_enterprise(const ProgramState& state, long long data_id) {
    return whole_of(one_field(state, data_item_field("Enterprise ID", {}, {}), data_id));
}

QString get_data_item_units(const ProgramState& state, long long data_id, int mode) {
    const char* field = pick(mode, {"Units", "Units_singular"});
    if (!field) return {};
    return text_of(one_field(state, data_item_field(field, {}, {}), data_id));
}

long long get_data_item_mod_class(const ProgramState& state, long long data_id) {
    return whole_of(one_field(state, data_item_field("Mod Class", 0, 0), data_id));
}

long long get_data_item_crop_id(const ProgramState& state, long long data_id) {
    return whole_of(one_field(state, data_item_field("Crop ID", {}, 0), data_id));
}

QString get_impact_category_text(const ProgramState& state, int mode, long long category_id,
                                 double value) {
    const bool positive = value >= 0;
    const char* field = pick(
        mode, {"Cat Name", positive ? "Positive Impact Statement" : "Negative Impact Statement",
               positive ? "Positive Change Statement" : "Negative Change Statement"});
    if (!field) return {};
    return text_of(one_field(state, by_id("Impact categories", "Cat ID", field), category_id));
}

QString get_reference_text(const ProgramState& state, long long reference_id, int mode) {
    const char* field = pick(mode, {"Ref Short", "Ref Long", "URL"});
    if (!field) return {};
    return text_of(one_field(state, by_id("References", "Ref ID", field), reference_id));
}

QString get_case_study_mitigation_name(const ProgramState& state, long long option_id, int mode) {
    if (mode != 1) return {};
    return text_of(
        one_field(state, by_id("Case Studies Mitigation", "MO ID", "MO Name"), option_id));
}

QString get_typology_description(const ProgramState& state, long long level_id) {
    return text_of(one_field(state, by_id("Typology", "Level ID", "Description"), level_id));
}

long long get_class_modifier_id(const CoreLookupTables& tables, const QVariant& class_id) {
    return table_entry(tables.class_mod_info, loose_id(class_id))[CoreLookupTables::kModIdColumn];
}

QString get_class_name(const CoreLookupTables& tables, long long class_id) {
    return table_entry(tables.class_names, class_id);
}

QString get_modifier_name(const CoreLookupTables& tables, long long modifier_id) {
    return table_entry(tables.modifier_names, modifier_id);
}

QString get_component_name(const CoreLookupTables& tables, long long component_id) {
    return table_entry(tables.component_names, component_id);
}

}  // namespace kestran
