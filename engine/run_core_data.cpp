#include "run_core_data.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core_table_keys.h"
#include "equation/calculation_check.h"
#include "factor_lookup.h"
#include "number_text.h"
#include "record_values.h"
#include "workspace_rows.h"

namespace kestran {
namespace {

// An empty whole-number field, or one that holds no number, reads as 0.
long long whole_or_zero(const Recordset& rs, const QString& field) {
    return whole_field(rs, field).value_or(0);
}

// A factor field as FactorRow::values holds it: nothing when empty, NaN when what it holds reads
// as no number.
std::optional<double> factor_value(const std::optional<NumberRead>& stored) {
    if (!stored) return std::nullopt;
    if (stored->kind != NumberTextKind::Number || !std::isfinite(stored->value))
        return std::numeric_limits<double>::quiet_NaN();
    return stored->value;
}

std::optional<double> optional_number(const Recordset& rs, const QString& field) {
    const QVariant v = rs.field(field);
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString stored =
            v.typeId() == QMetaType::QString ? v.toString() : QString::fromUtf8(v.toByteArray());
        if (stored.trimmed().isEmpty()) return std::nullopt;
        return factor_value(read_number(stored));
    }
    return factor_value(NumberRead{NumberTextKind::Number, v.toDouble()});
}

// Every factor row of the table read straight into plain values, in stored order, under the
// component its "Component ID" names as a condition on that field would select it; each field
// converted as a recordset's value is. One pass over the table: it holds no index by component,
// so a query per component would read the whole table each time. False, with nothing read,
// when the table lacks one of the fields: the recordset then answers, which reads fields only
// of rows that exist.
bool read_all_factor_rows(Database& db, const QString& table, const QStringList& value_fields,
                          bool impacts,
                          std::unordered_map<long long, RunCoreData::ComponentFactors>& rows_of) {
    QStringList fields{QStringLiteral("Component ID"), QStringLiteral("Modifiers"),
                       QStringLiteral("Quality"), QStringLiteral("Refs")};
    if (impacts) fields << QStringLiteral("Impact category") << QStringLiteral("PosNeg");
    const int first_value = static_cast<int>(fields.size());
    fields << value_fields;
    std::optional<TableRows> read;
    try {
        read.emplace(db, table, fields);
    } catch (const DatabaseError&) {
        return false;
    }
    // Quality, references and sign mostly repeat from row to row: a text equal to the one of the
    // row before is read once and shares its storage, so a table of ten thousand rows holds it
    // once.
    TableRows::LastText quality;
    TableRows::LastText refs;
    TableRows::LastText pos_neg;
    // Rows come mostly component by component.
    long long last_component = 0;
    std::vector<FactorRow>* rows = nullptr;
    while (read->next()) {
        const std::optional<long long> component_id = read->key(0);
        if (!component_id) continue;
        if (!rows || *component_id != last_component) {
            rows = &rows_of[*component_id].rows;
            last_component = *component_id;
        }
        FactorRow row;
        row.modifiers = read->text(1);
        row.quality = read->text(2, quality);
        row.refs = read->text(3, refs);
        if (impacts) {
            const std::optional<double> category = read->number(4);
            row.impact_category = category ? rounded_whole(*category).value_or(0) : 0;
            row.pos_neg = read->text(5, pos_neg);
        }
        row.values.reserve(static_cast<std::size_t>(value_fields.size()));
        for (int i = 0; i < value_fields.size(); ++i)
            row.values.push_back(factor_value(read->stored_number(first_value + i)));
        rows->push_back(std::move(row));
    }
    // The rows stay for the whole run: the room left over by growing the vectors is given back.
    for (auto& [id, factors] : rows_of) factors.rows.shrink_to_fit();
    return true;
}

// The class an ID field names, as the field compares with a whole-number parameter: a whole
// number, or a real of that value; nothing for text, an empty field or any other value.
std::optional<long long> stored_id(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int)
        return value.toLongLong();
    if (value.typeId() != QMetaType::Double) return std::nullopt;
    return exact_whole(value.toDouble());
}

template <typename Fn>
void walk(Database& db, const Select& select, Fn&& visit) {
    Recordset rs = db.OpenRecordset(select);
    if (rs.Eof()) return;
    rs.MoveFirst();
    while (!rs.Eof()) {
        visit(rs);
        rs.MoveNext();
    }
}

}  // namespace

const QStringList& factor_value_fields(const QString& table) {
    static const QHash<QString, QStringList> fields{
        {QStringLiteral("Emissions"), {"CO2", "CH4", "N2O", "CO2e", "MJ"}},
        {QStringLiteral("Sequestration"),
         {"Annual t CO2 eq", "Potential Max", "Annual t CO2 eq (above)", "Potential Max (above)"}},
        {QStringLiteral("Economic"), {"Amount"}},
        {QStringLiteral("Other impacts"), {"Score"}},
        {QStringLiteral("Energy"), {"MJ"}},
    };
    static const QStringList none;
    const auto it = fields.find(table);
    return it == fields.end() ? none : *it;
}

RunCoreData::RunCoreData(const QString& core_db_path)
    : db_(Database::open_for_reading(core_db_path)) {}

const std::vector<CalculationRow>& RunCoreData::calculations(long long component_id) {
    auto it = calculations_.find(component_id);
    if (it != calculations_.end()) return it->second;
    std::vector<CalculationRow> rows;
    walk(db_,
         core_rows(QStringLiteral("Calculations"))
             .where(Condition::eq(QStringLiteral("Component ID"), component_id)),
         [&](const Recordset& rs) {
             CalculationRow row;
             row.calc_id = whole_or_zero(rs, QStringLiteral("Calc ID"));
             row.calc_id_text = QString::number(row.calc_id);
             row.component_id = component_id;
             row.mod_class = whole_or_zero(rs, QStringLiteral("Mod Class"));
             row.type = static_cast<int>(whole_or_zero(rs, QStringLiteral("Type")));
             row.suspend = static_cast<int>(whole_or_zero(rs, QStringLiteral("Suspend")));
             row.equation = rs.text(QStringLiteral("Equation"));
             row.factor_names = trial_factor_names_in(row.equation);
             row.impact_cat = whole_or_zero(rs, QStringLiteral("Impact Cat"));
             if (!rs.is_null(QStringLiteral("Impact Cat")))
                 row.impact_cat_text = QString::number(row.impact_cat);
             row.calc_type = static_cast<int>(whole_or_zero(rs, QStringLiteral("Calc Type")));
             rows.push_back(std::move(row));
         });
    for (CalculationRow& row : rows)
        row.equation_fault = calculation_fault(
            {row.equation, row.type, row.calc_type},
            [this](long long data_id) { return data_item_ids().contains(data_id); });
    return calculations_.emplace(component_id, std::move(rows)).first->second;
}

void RunCoreData::index_factor_rows(ComponentFactors& factors) {
    // Walking backwards leaves the first row of each key in the index. Keys are class IDs and
    // dashes, so comparing them exactly is comparing them as the database does; each distinct
    // key is numbered once, and a search looks its trial's keys up by number.
    for (auto row = factors.rows.rbegin(); row != factors.rows.rend(); ++row) {
        auto known = key_numbers_.constFind(row->modifiers);
        if (known == key_numbers_.constEnd())
            known = key_numbers_.insert(row->modifiers, static_cast<int>(key_numbers_.size()));
        const int number = *known;
        factors.first_by_key.insert({number, row->impact_category}, &*row);
    }
}

const RunCoreData::ComponentFactors& RunCoreData::factor_rows(const QString& table,
                                                              long long component_id) {
    // A table and component read before are only looked up, never inserted: the policy
    // calculation's workers share a filled cache and may not change it. A table read whole
    // answers every component, those without rows by an empty set.
    static const ComponentFactors no_rows;
    if (const auto read = factor_rows_.find(table); read != factor_rows_.end()) {
        if (const auto it = read->second.by_component.find(component_id);
            it != read->second.by_component.end())
            return it->second;
        if (read->second.whole) return no_rows;
    }
    const QStringList& fields = factor_value_fields(table);
    const bool impacts = table == QLatin1String("Other impacts");
    const auto [at, first_read] = factor_rows_.try_emplace(table);
    TableFactors& read = at->second;
    // A read that fails half way leaves nothing behind, so that the next lookup fails the same
    // way rather than finding a part of the rows.
    try {
        if (first_read && read_all_factor_rows(db_, table, fields, impacts, read.by_component)) {
            read.whole = true;
            for (auto& [id, factors] : read.by_component) index_factor_rows(factors);
            const auto it = read.by_component.find(component_id);
            return it == read.by_component.end() ? no_rows : it->second;
        }
    } catch (...) {
        factor_rows_.erase(at);
        throw;
    }
    ComponentFactors& factors = read.by_component[component_id];
    try {
        walk(db_, Select(table).where(Condition::eq(QStringLiteral("Component ID"), component_id)),
             [&](const Recordset& rs) {
                 FactorRow row;
                 row.modifiers = rs.text(QStringLiteral("Modifiers"));
                 row.quality = rs.text(QStringLiteral("Quality"));
                 row.refs = rs.text(QStringLiteral("Refs"));
                 if (impacts) {
                     row.impact_category = whole_or_zero(rs, QStringLiteral("Impact category"));
                     row.pos_neg = rs.text(QStringLiteral("PosNeg"));
                 }
                 for (const QString& f : fields) row.values.push_back(optional_number(rs, f));
                 factors.rows.push_back(std::move(row));
             });
    } catch (...) {
        read.by_component.erase(component_id);
        throw;
    }
    index_factor_rows(factors);
    return factors;
}

const FactorRow* RunCoreData::factor_row(const QString& table, long long component_id,
                                         const QString& modifier_key, long long impact_category) {
    const bool impacts = table == QLatin1String("Other impacts");
    const ComponentFactors& factors = factor_rows(table, component_id);
    // Only impact rows are told apart by their category; every other row is keyed by category 0.
    return factors.first_row(key_number(modifier_key), impacts ? impact_category : 0);
}

bool RunCoreData::class_comp_tab_exists(long long component_id, long long class_id,
                                        const QString& table) {
    if (!class_comp_tab_) {
        class_comp_tab_.emplace();
        walk(db_, core_rows(QStringLiteral("Class-Comp-Tab")), [&](const Recordset& rs) {
            class_comp_tab_->emplace(whole_or_zero(rs, QStringLiteral("Comp ID")),
                                     whole_or_zero(rs, QStringLiteral("Class ID")),
                                     rs.text(QStringLiteral("Table")).toLower());
        });
    }
    return class_comp_tab_->count({component_id, class_id, table.toLower()}) > 0;
}

int RunCoreData::mod_classes_type(long long modifier_id) {
    if (modifier_id == 0) return 0;
    auto it = classes_types_.find(modifier_id);
    if (it != classes_types_.end()) return *it;
    int type = 0;
    Recordset rs =
        db_.OpenRecordset(core_rows(QStringLiteral("Modifiers"))
                              .where(Condition::eq(QStringLiteral("Modifier ID"), modifier_id)));
    if (!rs.Eof()) type = static_cast<int>(whole_or_zero(rs, QStringLiteral("Classes Type")));
    classes_types_.insert(modifier_id, type);
    return type;
}

const std::vector<DataItemRow>& RunCoreData::data_items() {
    if (!data_items_) {
        data_items_.emplace();
        walk(db_, core_rows(QStringLiteral("Data Items")), [&](const Recordset& rs) {
            data_items_->push_back(
                {whole_or_zero(rs, QStringLiteral("Data ID")), rs.text(QStringLiteral("Short")),
                 rs.text(QStringLiteral("Units")), rs.text(QStringLiteral("Units_singular"))});
        });
    }
    return *data_items_;
}

const QSet<long long>& RunCoreData::data_item_ids() {
    if (!data_item_ids_) {
        data_item_ids_.emplace();
        for (const DataItemRow& item : data_items()) data_item_ids_->insert(item.data_id);
    }
    return *data_item_ids_;
}

void RunCoreData::load_data_comp_links() {
    if (data_links_) return;
    data_links_.emplace();
    walk(db_, core_rows(QStringLiteral("Data-Comp Links")), [&](const Recordset& rs) {
        (*data_links_)[whole_or_zero(rs, QStringLiteral("Component ID"))].push_back(
            whole_or_zero(rs, QStringLiteral("Data ID")));
    });
}

const std::vector<long long>& RunCoreData::component_data_links(long long component_id) {
    load_data_comp_links();
    return (*data_links_)[component_id];
}

bool RunCoreData::data_comp_link_exists(long long data_id, long long component_id) {
    for (long long d : component_data_links(component_id))
        if (d == data_id) return true;
    return false;
}

const std::vector<long long>& RunCoreData::component_children(long long parent_id) {
    auto it = children_.find(parent_id);
    if (it != children_.end()) return it->second;
    std::vector<long long> children;
    walk(db_,
         core_rows(QStringLiteral("Component Structure"))
             .where(Condition::eq(QStringLiteral("Parent ID"), parent_id)),
         [&](const Recordset& rs) {
             children.push_back(whole_or_zero(rs, QStringLiteral("Child ID")));
         });
    return children_.emplace(parent_id, std::move(children)).first->second;
}

const std::vector<long long>& RunCoreData::id_group(std::optional<IdGroups>& groups,
                                                    const char* table, const char* key_field,
                                                    const char* value_field, long long key) {
    if (!groups) {
        groups.emplace();
        walk(db_, core_rows(QString::fromLatin1(table)), [&](const Recordset& rs) {
            (*groups)[whole_or_zero(rs, QString::fromLatin1(key_field))].push_back(
                whole_or_zero(rs, QString::fromLatin1(value_field)));
        });
    }
    static const std::vector<long long> none;
    const auto it = groups->find(key);
    return it == groups->end() ? none : it->second;
}

const std::vector<long long>& RunCoreData::data_comp_calcs_components(long long data_id) {
    return id_group(data_comp_calcs_, "Data-Comp-Calcs", "Data ID", "Component ID", data_id);
}

bool RunCoreData::comp_mod_exists(long long component_id, long long modifier_id) {
    const std::vector<long long>& modifiers =
        id_group(comp_mods_, "Comp-Mod", "Comp ID", "Mod ID", component_id);
    return std::find(modifiers.begin(), modifiers.end(), modifier_id) != modifiers.end();
}

const std::vector<long long>& RunCoreData::modifier_class_ids(long long modifier_id) {
    return id_group(modifier_classes_, "Modifier Classes", "Mod ID", "Class ID", modifier_id);
}

const EmissionsMinimumRow* RunCoreData::emissions_minimum(long long component_id,
                                                          const QString& fixed_mods) {
    auto it = emissions_minimum_.find(component_id);
    if (it == emissions_minimum_.end()) {
        std::vector<EmissionsMinimumRow> rows;
        walk(db_,
             core_rows(QStringLiteral("Emissions_processed_minmax"))
                 .where(Condition::eq(QStringLiteral("Comp ID"), component_id)),
             [&](const Recordset& rs) {
                 rows.push_back({rs.text(QStringLiteral("Fixed Mods")),
                                 optional_number(rs, QStringLiteral("CO2 min")),
                                 optional_number(rs, QStringLiteral("CH4 min")),
                                 optional_number(rs, QStringLiteral("N2O min")),
                                 optional_number(rs, QStringLiteral("CO2e min"))});
             });
        it = emissions_minimum_.emplace(component_id, std::move(rows)).first;
    }
    for (const EmissionsMinimumRow& row : it->second)
        if (row.fixed_mods.compare(fixed_mods, Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

const RunCoreData::ClassCosts* RunCoreData::class_costs(long long class_id) {
    if (!class_costs_) {
        class_costs_.emplace();
        walk(db_, core_rows(QStringLiteral("Modifier Classes")), [&](const Recordset& rs) {
            if (const std::optional<long long> id = stored_id(rs.field(QStringLiteral("Class ID"))))
                class_costs_->try_emplace(*id,
                                          ClassCosts{rs.field(QStringLiteral("Capital costs")),
                                                     rs.field(QStringLiteral("Annual costs"))});
        });
    }
    const auto it = class_costs_->find(class_id);
    return it == class_costs_->end() ? nullptr : &it->second;
}

const QString& RunCoreData::class_economics(long long class_id) {
    if (!class_economics_) {
        class_economics_.emplace();
        walk(db_, Select(QStringLiteral("Mod Class Economics")), [&](const Recordset& rs) {
            const std::optional<long long> id = stored_id(rs.field(QStringLiteral("Class ID")));
            if (!id) return;
            QString& phrases = (*class_economics_)[*id];
            if (!phrases.isEmpty()) phrases += QLatin1Char('^');
            phrases += rs.text(QStringLiteral("Economic info"));
        });
    }
    static const QString none;
    const auto it = class_economics_->find(class_id);
    return it == class_economics_->end() ? none : it->second;
}

}  // namespace kestran
