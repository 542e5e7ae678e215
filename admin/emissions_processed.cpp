#include "emissions_processed.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>

#include "co2e.h"
#include "core_rows.h"
#include "modifier_key.h"
#include "no_data.h"
#include "number_text.h"

namespace kestran {
namespace {

// CO2, CH4, N2O, CO2e: the order of the value fields in both tables.
using Gases = std::array<double, 4>;

struct ProcessedRow {
    QString fixed_mods;
    Gases gases{};
    bool has_data = true;  // false for a source row whose CO2 is the no-data marker
};

// A value field: nothing when it is empty or holds no number (such as the "?" of missing data).
std::optional<double> value_of(const Recordset& rs, const QString& field) {
    const QVariant v = rs.field(field);
    if (v.isNull()) return std::nullopt;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong) return v.toDouble();
    return parse_number(v.toString());
}

bool usable(const std::optional<double>& v) { return v && *v != kNoData; }

ProcessedRow process(const Recordset& rs, const std::unordered_map<long long, ClassInfo>& classes,
                     const Gwp& gwp) {
    ProcessedRow row;
    std::vector<long long> fixed;
    for (long long class_id : classes_in_key(rs.text(QStringLiteral("Modifiers")))) {
        const auto info = classes.find(class_id);
        if (info == classes.end() || info->second.mod_type != 2) fixed.push_back(class_id);
    }
    row.fixed_mods = fixed_mods_key(std::move(fixed));

    const std::optional<Gases> gases = emission_row_gases(rs, gwp);
    if (!gases) {
        row.has_data = false;
        row.gases.fill(kNoData);
        return row;
    }
    row.gases = *gases;
    return row;
}

// The [Emissions] rows, each once: a row stored again as it stood (the same in every field read
// here) is processed once, as the runs read it once. Rows that differ under one key are each
// processed, since the extremes take every row.
Select emission_rows() {
    return Select(QStringLiteral("Emissions"))
        .first_of_each({QStringLiteral("Component ID"), QStringLiteral("Modifiers"),
                        QStringLiteral("CO2"), QStringLiteral("CH4"), QStringLiteral("N2O"),
                        QStringLiteral("CO2e")});
}

void write_processed(Database& db, long long component, const ProcessedRow& row) {
    db.execute(QStringLiteral("INSERT INTO [Emissions_processed] ([Comp ID], [Fixed Mods], [CO2], "
                              "[CH4], [N2O], [CO2e]) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               {QVariant::fromValue(component), row.fixed_mods, row.gases[0], row.gases[1],
                row.gases[2], row.gases[3]});
}

// The extremes start from the first row with data, so a gas whose values are all negative keeps
// its true maximum; a key without any row with data gets no extremes at all.
void write_minmax(Database& db, long long component, const std::vector<ProcessedRow>& rows) {
    std::vector<QString> keys;
    for (const ProcessedRow& row : rows)
        if (std::find(keys.begin(), keys.end(), row.fixed_mods) == keys.end())
            keys.push_back(row.fixed_mods);
    for (const QString& key : keys) {
        std::optional<Gases> max, min;
        for (const ProcessedRow& row : rows) {
            if (row.fixed_mods != key || !row.has_data) continue;
            if (!max) {
                max = min = row.gases;
                continue;
            }
            for (std::size_t g = 0; g < row.gases.size(); ++g) {
                (*max)[g] = std::max((*max)[g], row.gases[g]);
                (*min)[g] = std::min((*min)[g], row.gases[g]);
            }
        }
        if (!max) continue;
        db.execute(
            QStringLiteral("INSERT INTO [Emissions_processed_minmax] ([Comp ID], [Fixed Mods], "
                           "[CO2 max], [CO2 min], [CH4 max], [CH4 min], [N2O max], [N2O min], "
                           "[CO2e max], [CO2e min]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {QVariant::fromValue(component), key, (*max)[0], (*min)[0], (*max)[1], (*min)[1],
             (*max)[2], (*min)[2], (*max)[3], (*min)[3]});
    }
}

}  // namespace

std::optional<std::array<double, 4>> emission_row_gases(const Recordset& rs, const Gwp& gwp) {
    const auto co2 = value_of(rs, QStringLiteral("CO2"));
    if (co2 && *co2 == kNoData) return std::nullopt;
    const auto ch4 = value_of(rs, QStringLiteral("CH4"));
    const auto n2o = value_of(rs, QStringLiteral("N2O"));
    const auto stored_co2e = value_of(rs, QStringLiteral("CO2e"));
    Gases gases{};
    double co2e = 0;
    if (usable(co2)) {
        gases[0] = *co2;
        co2e += *co2;
    }
    if (usable(ch4)) {
        gases[1] = *ch4;
        co2e += gwp.co2e(Gas::CH4, *ch4);
    }
    if (usable(n2o)) {
        gases[2] = *n2o;
        co2e += gwp.co2e(Gas::N2O, *n2o);
    }
    // A source that gives only a CO2-equivalent carries it in `CO2e` and no gases.
    if (co2e == 0 && usable(stored_co2e)) co2e += *stored_co2e;
    gases[3] = co2e;
    return gases;
}

void rebuild_emissions_processed(Database& db, int ch4_gwp, int n2o_gwp, BusyIndicator* busy) {
    const BusyPointer pointer(busy);
    refuse_differing_keyed_rows(db);
    Transaction transaction(db);
    db.DeleteRows(Select(QStringLiteral("Emissions_processed")));
    db.DeleteRows(Select(QStringLiteral("Emissions_processed_minmax")));
    const auto classes = read_class_info(db);
    std::unordered_map<long long, std::vector<ProcessedRow>> rows_by_component;
    for (Recordset rs = db.OpenRecordset(emission_rows()); !rs.Eof(); rs.MoveNext())
        rows_by_component[rs.whole(QStringLiteral("Component ID"))].push_back(
            process(rs, classes, Gwp{ch4_gwp, n2o_gwp}));

    const std::vector<long long> components = second_level_components(db);
    for (long long component : components)
        for (const ProcessedRow& row : rows_by_component[component])
            write_processed(db, component, row);
    for (long long component : components)
        write_minmax(db, component, rows_by_component[component]);
    transaction.commit();
}

}  // namespace kestran
