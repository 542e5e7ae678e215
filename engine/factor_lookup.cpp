#include "factor_lookup.h"

#include <cmath>
#include <vector>

#include "assessment_run.h"
#include "equation/equation_check.h"
#include "no_data.h"
#include "number_text.h"
#include "run_core_data.h"

namespace kestran {
namespace {

// The kind of value a factor field gives a calculation; 0 for a field of no kind.
struct ValueKind {
    const char* table;
    const char* field;
    int value_id;
};

const ValueKind kValueKinds[] = {
    {"Emissions", "CO2", 2},
    {"Emissions", "CH4", 3},
    {"Emissions", "N2O", 4},
    {"Emissions", "MJ", 5},
    {"Emissions", "3GCO2e", 6},
    {"Sequestration", "Annual t CO2 eq", 7},
    {"Sequestration", "Potential Max", 8},
    {"Sequestration", "Annual t CO2 eq (above)", 7},
    {"Sequestration", "Potential Max (above)", 8},
    {"Other impacts", "Score", 9},
    {"Economic", "Amount", 10},
};

int value_id_of(const QString& table, const QString& field) {
    for (const ValueKind& kind : kValueKinds)
        if (table == QLatin1String(kind.table) && field == QLatin1String(kind.field))
            return kind.value_id;
    return 0;
}

enum class TableKind { Emissions, Sequestration, OtherImpacts, Other };

// A table and field of a lookup, worked out from their names once.
struct FactorTarget {
    QString table;
    TableKind kind = TableKind::Other;
    bool has_fields = false;     // a factor table with value fields
    bool gas_sum = false;        // Emissions' "3GCO2e"
    bool reads_nothing = false;  // an "Other impacts" field other than its score
    int field_index = -1;        // into factor_value_fields(table)
    int value_id = 0;

    FactorTarget(const QString& table_name, const QString& field) : table(table_name) {
        kind = table == QLatin1String("Emissions")       ? TableKind::Emissions
               : table == QLatin1String("Sequestration") ? TableKind::Sequestration
               : table == QLatin1String("Other impacts") ? TableKind::OtherImpacts
                                                         : TableKind::Other;
        const QStringList& fields = factor_value_fields(table);
        has_fields = !fields.isEmpty();
        gas_sum = kind == TableKind::Emissions && field == QLatin1String("3GCO2e");
        reads_nothing = kind == TableKind::OtherImpacts && field != QLatin1String("Score");
        field_index = static_cast<int>(fields.indexOf(field));
        value_id = value_id_of(table, field);
    }
};

}  // namespace

// What an equation's factor name asks for.
struct FactorName {
    QString name;
    std::optional<FactorTarget> target;  // nothing: no lookup
    bool only_while_unset;               // the value's kind is taken only while none is noted
};

namespace {

// The gas sum of an Emissions row: the gases weighted by their warming potentials, the stored
// CO2e when they sum to 0, and no data when any gas has none.
double gas_sum(const FactorRow& row, const Gwp& gwp) {
    const auto& co2 = row.values[0];
    const auto& ch4 = row.values[1];
    const auto& n2o = row.values[2];
    const auto& co2e = row.values[3];
    if (!co2 && !ch4 && !n2o && !co2e) return 0;
    // A gas without data would otherwise enter the sum as -99999 times its warming potential.
    if ((co2 && *co2 == kNoData) || (ch4 && *ch4 == kNoData) || (n2o && *n2o == kNoData))
        return kNoData;
    const double sum = gwp.co2e(co2.value_or(0), ch4.value_or(0), n2o.value_or(0));
    if (sum != 0) return sum;
    return co2e.value_or(0);
}

// The first field the lookup reads from `row` that is empty or reads as no number, in words. The
// gas sum takes an empty gas as none, and fails only on one it cannot read.
std::optional<QString> unreadable_field(const FactorRow& row, const FactorTarget& target) {
    const QStringList& fields = factor_value_fields(target.table);
    const auto words = [&](std::size_t index) {
        return unreadable_factor_words(target.table, fields[static_cast<qsizetype>(index)],
                                       row.modifiers, !row.values[index]);
    };
    if (target.gas_sum) {
        for (std::size_t i = 0; i < 4; ++i)
            if (is_unreadable_factor(row.values[i])) return words(i);
        return std::nullopt;
    }
    if (target.field_index < 0 || target.reads_nothing) return std::nullopt;
    const auto index = static_cast<std::size_t>(target.field_index);
    const std::optional<double>& value = row.values[index];
    if (value && !std::isnan(*value)) return std::nullopt;
    return words(index);
}

double field_value(const FactorRow& row, const FactorTarget& target) {
    if (target.field_index < 0) return 0;
    const std::optional<double>& value = row.values[static_cast<std::size_t>(target.field_index)];
    if (!value || std::isnan(*value)) return 0;
    if (target.kind == TableKind::OtherImpacts && *value != kNoData &&
        row.pos_neg.trimmed() == QLatin1String("-"))
        return -*value;
    return *value;
}

// The lookup of a resolved target. `known_number`, when given, holds the number of
// `modifier_key` once a lookup has found one, for the lookups after it.
FactorLookup lookup_target(RunCoreData& core, const Gwp& gwp, const FactorTarget& target,
                           long long component_id, long long mod_class,
                           std::optional<long long> impact_category, const QString& modifier_key,
                           int* known_number) {
    FactorLookup found;
    found.value_id = target.value_id;
    if (!target.has_fields) return found;
    const FactorRow* row = nullptr;
    // Without a category no "Other impacts" row is found.
    if (impact_category || target.kind != TableKind::OtherImpacts) {
        // The rows are read before the key is numbered: reading them numbers their keys.
        const RunCoreData::ComponentFactors& factors = core.factor_rows(target.table, component_id);
        int key = -1;
        if (mod_class != 0) {
            key = core.key_number(QStringLiteral("-%1-").arg(mod_class));
        } else if (known_number && *known_number >= 0) {
            key = *known_number;
        } else {
            key = core.key_number(modifier_key);
            if (known_number) *known_number = key;
        }
        // Only impact rows are told apart by their category; every other row has category 0.
        row = factors.first_row(
            key, target.kind == TableKind::OtherImpacts ? impact_category.value_or(0) : 0);
    }
    if (!row) {
        found.quality = 0;
        found.row_missing = true;
        if (target.kind == TableKind::Emissions) found.value = kNoData;
        return found;
    }
    found.unreadable = unreadable_field(*row, target);
    if (found.unreadable)
        found.value = 0;
    else if (target.gas_sum)
        found.value = gas_sum(*row, gwp);
    else if (target.reads_nothing)
        return found;
    else
        found.value = field_value(*row, target);
    found.modifiers = row->modifiers;
    found.quality = parse_number(QStringView(row->quality).trimmed()).value_or(0.0);
    found.refs = row->refs;
    return found;
}

// The trial factor names, each resolved once.
const std::vector<FactorName>& factor_names() {
    static const std::vector<FactorName> names = [] {
        const auto of = [](const char* table, const char* field) {
            return FactorTarget(QString::fromLatin1(table), QString::fromLatin1(field));
        };
        std::vector<FactorName> all;
        all.push_back({QStringLiteral("CO2"), of("Emissions", "CO2"), false});
        all.push_back({QStringLiteral("CH4"), of("Emissions", "CH4"), false});
        all.push_back({QStringLiteral("N2O"), of("Emissions", "N2O"), false});
        all.push_back({QStringLiteral("MJ"), of("Emissions", "MJ"), false});
        all.push_back({QStringLiteral("tCe"), of("Emissions", "3GCO2e"), false});
        all.push_back({QStringLiteral("Cseq"), of("Sequestration", "Annual t CO2 eq"), true});
        all.push_back(
            {QStringLiteral("Potential Max"), of("Sequestration", "Potential Max"), false});
        all.push_back(
            {QStringLiteral("CS bio"), of("Sequestration", "Annual t CO2 eq (above)"), true});
        all.push_back(
            {QStringLiteral("PM bio"), of("Sequestration", "Potential Max (above)"), false});
        all.push_back({QStringLiteral("Score"), of("Other impacts", "Score"), false});
        all.push_back({QStringLiteral("Amount"), std::nullopt, false});
        return all;
    }();
    return names;
}

}  // namespace

QString unreadable_factor_words(const QString& table, const QString& field,
                                const QString& modifiers, bool empty) {
    const QString row = modifiers.isEmpty()
                            ? QStringLiteral("the %1 row without modifier classes").arg(table)
                            : QStringLiteral("the %1 row for \"%2\"").arg(table, modifiers);
    return QStringLiteral("its factor \"%1\" in %2 %3; left out")
        .arg(field, row,
             empty ? QStringLiteral("is empty") : QStringLiteral("holds no number it can read"));
}

const FactorName* factor_name(const QString& name) {
    for (const FactorName& f : factor_names())
        if (name == f.name) return &f;
    return nullptr;
}

const QStringList& trial_factor_order() { return equation_factor_names(); }

unsigned trial_factor_names_in(const QString& equation) {
    unsigned mask = 0;
    const QStringList& names = trial_factor_order();
    for (qsizetype n = 0; n < names.size(); ++n)
        if (equation.contains(names[n])) mask |= 1u << n;
    return mask;
}

FactorLookup get_data3(AssessmentRun& run, const QString& table, long long component_id,
                       const QString& field, long long mod_class, long long impact_category,
                       const QString& modifier_key) {
    return lookup_factor(*run.core, run.state.gwp(), table, component_id, field, mod_class,
                         impact_category, modifier_key);
}

FactorLookup lookup_factor(RunCoreData& core, const Gwp& gwp, const QString& table,
                           long long component_id, const QString& field, long long mod_class,
                           std::optional<long long> impact_category, const QString& modifier_key) {
    return lookup_target(core, gwp, FactorTarget(table, field), component_id, mod_class,
                         impact_category, modifier_key, nullptr);
}

void NotedFactors::note(const FactorLookup& found) {
    if (found.modifiers) factor_row_modifiers = *found.modifiers;
    if (found.quality) factor_row_quality = *found.quality;
    if (collect_references && found.modifiers && !found.refs.isEmpty()) {
        // A first text is shared with the factor row rather than copied.
        if (references_text.isEmpty())
            references_text = found.refs;
        else
            references_text += QLatin1String(", ") + found.refs;
    }
}

QString determine_data(AssessmentRun& run, QString& equation, const QString& name,
                       long long component_id, long long mod_class, long long impact_category,
                       const TrialKeys& keys, NotedFactors& noted) {
    return determine_data(FactorSource{*run.core, run.state.gwp(), run.state.decimal_char()},
                          equation, name, component_id, mod_class, impact_category, keys, noted);
}

std::optional<double> take_factor_occurrence(const FactorSource& source, const FactorName& name,
                                             long long component_id, long long mod_class,
                                             std::optional<long long> impact_category,
                                             const TrialKeys& keys, NotedFactors& noted) {
    if (!name.target) {
        if (noted.factor_row_quality != kNoValue)
            noted.DQList.AddItem(format_number(noted.factor_row_quality));
        return std::nullopt;
    }
    const FactorTarget& target = *name.target;
    const std::size_t key = target.kind == TableKind::Emissions       ? 0
                            : target.kind == TableKind::Sequestration ? 1
                                                                      : 2;
    const QString& key_text = key == 0   ? keys.emissions
                              : key == 1 ? keys.sequestration
                                         : keys.other_impacts;
    const FactorLookup found = lookup_target(
        source.core, source.gwp, target, component_id, mod_class,
        target.kind == TableKind::OtherImpacts ? impact_category : std::optional<long long>(0),
        key_text, &keys.numbers[key]);
    noted.note(found);
    if (found.row_missing && !noted.rows_not_found[key])
        noted.rows_not_found[key] = FactorRowNotFound{
            target.table, mod_class != 0 ? QStringLiteral("-%1-").arg(mod_class) : key_text};
    if (!name.only_while_unset || noted.current_value_id == 0)
        noted.current_value_id = found.value_id;
    if (noted.factor_row_quality != kNoValue)
        noted.DQList.AddItem(format_number(noted.factor_row_quality));
    if (found.unreadable) {
        if (!noted.unreadable) noted.unreadable = found.unreadable;
        return kNoData;
    }
    return found.value;
}

QString determine_data(const FactorSource& source, QString& equation, const QString& name,
                       long long component_id, long long mod_class,
                       std::optional<long long> impact_category, const TrialKeys& keys,
                       NotedFactors& noted) {
    const FactorName* factor = factor_name(name);
    if (!factor) return equation;
    const QChar sep = source.decimal_separator;
    for (qsizetype at = equation.indexOf(name); at >= 0; at = equation.indexOf(name, at)) {
        const std::optional<double> value = take_factor_occurrence(
            source, *factor, component_id, mod_class, impact_category, keys, noted);
        if (value && *value == kNoData) return QString(kNoValueText);
        const QString value_text = value ? equation_number_text(*value, sep) : QString();
        equation.replace(at, name.size(), value_text);
        at += value_text.size();
    }
    return equation;
}

}  // namespace kestran
