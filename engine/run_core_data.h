#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <cmath>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "database.h"

namespace kestran {

// One `Calculations` row as the engine reads it; empty numeric fields read 0.
struct CalculationRow {
    long long calc_id = 0;
    QString calc_id_text;
    long long component_id = 0;
    long long mod_class = 0;
    int type = 0;
    int suspend = 0;
    QString equation;
    long long impact_cat = 0;
    QString impact_cat_text;  // as stored: the empty text when the field is empty
    int calc_type = 0;
    unsigned factor_names = 0;  // the trial factor names the equation holds (trial_factor_names_in)
    // Why the runs cannot give the calculation one figure (calculation_fault: its equation cannot
    // be evaluated as written, or the farm and the policy calculation would count it apart);
    // such a calculation is named among the run's problems and gives no figure.
    std::optional<QString> equation_fault;
};

// One row of a factor table. `values` follow the table's value fields in the order of
// `factor_value_fields`; an empty field is nothing, and one that holds something no number can be
// read from is NaN (a value the core data cannot hold as a number of its own, see
// is_unreadable_factor).
struct FactorRow {
    QString modifiers;
    QString quality;
    QString refs;
    long long impact_category = 0;
    QString pos_neg;
    std::vector<std::optional<double>> values;
};

// Whether a factor field holds something that reads as no number: text or bytes that are none,
// or a number beyond a double's range. A calculation that takes it is named and left out, as one
// whose factor is empty is.
inline bool is_unreadable_factor(const std::optional<double>& value) {
    return value && std::isnan(*value);
}

// The value fields of each factor table, in the order FactorRow::values holds them.
const QStringList& factor_value_fields(const QString& table);

struct DataItemRow {
    long long data_id = 0;
    QString short_text;
    QString units;
    QString units_singular;
};

// One [Emissions_processed_minmax] row: the smallest gas values of a component's emission rows
// for one set of fixed classes; an empty field is nothing.
struct EmissionsMinimumRow {
    QString fixed_mods;
    std::optional<double> co2, ch4, n2o, co2e;
};

// The core data one calculation run reads, through one connection and each part read once:
// a component's calculations and factor rows, the class occurrence table, the modifiers'
// class types, data items and their component links. Rows keep the database's stored order,
// so every answer is the one a fresh query would give. A keyed table's row stored again under
// its key is read once (`core_rows`); a run refuses a core whose rows under one key differ before
// it reads anything (`open_run_core_data`).
class RunCoreData {
  public:
    explicit RunCoreData(const QString& core_db_path);

    Database& database() { return db_; }

    // A component's rows of one factor table, in stored order, and the first row of each
    // modifier key (by its key_number) and impact category, so that a lookup per trial costs
    // one probe of whole numbers.
    struct ComponentFactors {
        std::vector<FactorRow> rows;
        QHash<QPair<int, long long>, const FactorRow*> first_by_key;

        // The first row of the key numbered `key` (-1: a key no row holds) and the category.
        const FactorRow* first_row(int key, long long impact_category) const {
            return first_by_key.value({key, impact_category}, nullptr);
        }
    };
    // The component's rows of `table`, read at the first call; the reference stays valid.
    const ComponentFactors& factor_rows(const QString& table, long long component_id);
    // The number of a modifier key among the keys of every factor row read so far; -1 when none
    // of them holds it. A key keeps its number for the whole run.
    int key_number(const QString& modifier_key) const {
        return key_numbers_.value(modifier_key, -1);
    }

    // The component's calculations in stored order, each Calc ID once: a row repeating an ID
    // read before is the same calculation stored again (a run refuses a differing one) and is
    // not read.
    const std::vector<CalculationRow>& calculations(long long component_id);
    // The first row of `table` for the component and modifier key (and impact category, for
    // "Other impacts"), or nothing.
    const FactorRow* factor_row(const QString& table, long long component_id,
                                const QString& modifier_key, long long impact_category = 0);
    bool class_comp_tab_exists(long long component_id, long long class_id, const QString& table);
    // Classes Type of a modifier: 1 several classes, 2 one; 0 for modifier 0 or no row.
    int mod_classes_type(long long modifier_id);

    const std::vector<DataItemRow>& data_items();
    // The IDs of the data items, read with them.
    const QSet<long long>& data_item_ids();
    // Data IDs linked to a component in [Data-Comp Links], in stored order.
    const std::vector<long long>& component_data_links(long long component_id);
    bool data_comp_link_exists(long long data_id, long long component_id);
    // Child IDs of a component in [Component Structure], in stored order.
    const std::vector<long long>& component_children(long long parent_id);
    // Component IDs of a data item's [Data-Comp-Calcs] rows, in stored order.
    const std::vector<long long>& data_comp_calcs_components(long long data_id);
    // Whether [Comp-Mod] links the modifier to the component.
    bool comp_mod_exists(long long component_id, long long modifier_id);
    // Class IDs of a modifier's [Modifier Classes] rows, in stored order.
    const std::vector<long long>& modifier_class_ids(long long modifier_id);
    // The first [Emissions_processed_minmax] row of the component for the fixed-class key
    // (class IDs joined by "-"), or nothing.
    const EmissionsMinimumRow* emissions_minimum(long long component_id, const QString& fixed_mods);

    // The Capital costs and Annual costs of a class's first [Modifier Classes] row, as stored
    // (null for an empty field); nothing for a class without a row.
    struct ClassCosts {
        QVariant capital;
        QVariant annual;
    };
    const ClassCosts* class_costs(long long class_id);
    // The "Economic info" texts of a class's [Mod Class Economics] rows in stored order, joined
    // by "^"; the empty text for a class without a row.
    const QString& class_economics(long long class_id);

  private:
    void load_data_comp_links();
    void index_factor_rows(ComponentFactors& factors);

    Database db_;
    // Node-based maps: the references handed out stay valid while later lookups add entries.
    std::unordered_map<long long, std::vector<CalculationRow>> calculations_;
    // The factor rows of a table by component; `whole` once every row of the table was read.
    struct TableFactors {
        bool whole = false;
        std::unordered_map<long long, ComponentFactors> by_component;
    };
    std::unordered_map<QString, TableFactors> factor_rows_;
    QHash<QString, int> key_numbers_;
    std::optional<std::set<std::tuple<long long, long long, QString>>> class_comp_tab_;
    QHash<long long, int> classes_types_;
    std::optional<std::vector<DataItemRow>> data_items_;
    std::optional<QSet<long long>> data_item_ids_;
    std::optional<std::unordered_map<long long, std::vector<long long>>> data_links_;
    // Node-based, so that a reference handed out stays valid while more parents are read.
    std::unordered_map<long long, std::vector<long long>> children_;
    // IDs of one field grouped by another, each table read whole once.
    using IdGroups = std::unordered_map<long long, std::vector<long long>>;
    const std::vector<long long>& id_group(std::optional<IdGroups>& groups, const char* table,
                                           const char* key_field, const char* value_field,
                                           long long key);
    std::optional<IdGroups> data_comp_calcs_;
    std::optional<IdGroups> comp_mods_;
    std::optional<IdGroups> modifier_classes_;
    std::unordered_map<long long, std::vector<EmissionsMinimumRow>> emissions_minimum_;
    // Each read whole, with one statement, at its first lookup.
    std::optional<std::unordered_map<long long, ClassCosts>> class_costs_;
    std::optional<std::unordered_map<long long, QString>> class_economics_;
};

}  // namespace kestran
