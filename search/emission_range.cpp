#include "emission_range.h"

#include <array>

#include "database.h"
#include "emissions_processed.h"
#include "list_fillers.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "select.h"

namespace kestran {
namespace {

// Rows 1 to 4 of the range table: CO2e, CO2, CH4, N2O.
constexpr std::array<const char*, 4> kGasLabels{"tonnes CO2e", "tonnes CO2", "tonnes CH4",
                                                "tonnes N2O"};

struct Range {
    std::array<double, 4> minimum{};
    std::array<double, 4> maximum{};
};

QString first_unit_text(const ProgramState& state, Database& db, long long component_id) {
    Recordset rs =
        db.OpenRecordset(Select(QStringLiteral("Emissions"))
                             .where(Condition::eq(QStringLiteral("Component ID"), component_id)));
    if (rs.Eof() || rs.is_null(QStringLiteral("Unit_ID"))) return {};
    return get_unit_text(state, rs.whole(QStringLiteral("Unit_ID")), 1);
}

void start_range_grid(Grid& grid, const QString& unit_text) {
    grid.Clear();
    grid.setRows(5);
    grid.setCols(4);
    grid.setTextMatrix(0, 0, unit_text);
    grid.setTextMatrix(0, 1, QStringLiteral("Min"));
    grid.setTextMatrix(0, 2, QStringLiteral("Max"));
    grid.setTextMatrix(0, 3, QStringLiteral("Reduction potential (%)"));
    for (int g = 0; g < 4; ++g)
        grid.setTextMatrix(g + 1, 0, QLatin1String(kGasLabels[static_cast<std::size_t>(g)]));
}

void write_range(Grid& grid, const Range& range, QChar separator) {
    for (std::size_t g = 0; g < 4; ++g) {
        const int row = static_cast<int>(g) + 1;
        grid.setTextMatrix(row, 1, format_number(range.minimum[g], separator));
        grid.setTextMatrix(row, 2, format_number(range.maximum[g], separator));
        grid.setTextMatrix(row, 3,
                           reduction_potential_text(range.minimum[g], range.maximum[g], separator));
    }
}

// Takes the row's values as the range when it is the first, else widens the range by them.
void widen(Range& range, bool first, const std::array<double, 4>& minimum,
           const std::array<double, 4>& maximum) {
    for (std::size_t g = 0; g < 4; ++g) {
        if (first || minimum[g] < range.minimum[g]) range.minimum[g] = minimum[g];
        if (first || maximum[g] > range.maximum[g]) range.maximum[g] = maximum[g];
    }
}

// An [Emissions] row's gases in the order of the range table's rows; nothing for a row without
// data.
std::optional<std::array<double, 4>> gases_in_table_order(const Recordset& rs, const Gwp& gwp) {
    const auto gases = emission_row_gases(rs, gwp);
    if (!gases) return std::nullopt;
    const auto& [co2, ch4, n2o, co2e] = *gases;
    return std::array<double, 4>{co2e, co2, ch4, n2o};
}

}  // namespace

QString reduction_potential_text(double minimum, double maximum, QChar decimal_separator) {
    if (!(maximum > 0)) return QStringLiteral("0");
    return format_number(round_half_even((maximum - minimum) / maximum * 100, 1),
                         decimal_separator);
}

bool fill_component_range(const ProgramState& state, SearchControls& controls,
                          long long component_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    {
        Recordset rs = db.OpenRecordset(
            Select(QStringLiteral("Emissions"))
                .where(Condition::eq(QStringLiteral("Component ID"), component_id)));
        if (rs.Eof()) return true;
    }
    start_range_grid(controls.MSFlexGrid2, first_unit_text(state, db, component_id));
    // Worked from the rows, not the pre-processed extremes, whose CO2e keeps the warming
    // potentials of the last pre-processing.
    Range range;
    bool found = false;
    for (Recordset rs = db.OpenRecordset(
             Select(QStringLiteral("Emissions"))
                 .where(Condition::eq(QStringLiteral("Component ID"), component_id)));
         !rs.Eof(); rs.MoveNext()) {
        const auto gases = gases_in_table_order(rs, state.gwp());
        if (!gases) continue;
        widen(range, !found, *gases, *gases);
        found = true;
    }
    if (!found) return true;
    write_range(controls.MSFlexGrid2, range, state.decimal_char());
    return false;
}

bool fill_multi_range(const ProgramState& state, SearchControls& controls) {
    Database db = Database::open_for_reading(state.core_db_path);
    const QString unit = controls.List1.ListCount() > 0
                             ? first_unit_text(state, db, controls.List1.ItemData(0))
                             : QString();
    const int modifier = controls.List4.ListIndex();
    if (modifier >= 0)
        fill_modifier_classes_list(state, controls.List5,
                                   QVariant::fromValue(controls.List4.ItemData(modifier)), 1);
    else
        controls.List5.Clear();
    start_range_grid(controls.MSFlexGrid2, unit);
    Range range;
    bool found = false;
    for (int k = 0; k < controls.List5.ListCount(); ++k) {
        for (int c = 0; c < controls.List1.ListCount(); ++c) {
            Recordset rs = db.OpenRecordset(
                Select(QStringLiteral("Emissions"))
                    .where(Condition::eq(QStringLiteral("Component ID"),
                                         static_cast<long long>(controls.List1.ItemData(c))))
                    .and_(Condition::class_in_key(controls.List5.ItemData(k))));
            for (; !rs.Eof(); rs.MoveNext()) {
                const auto gases = gases_in_table_order(rs, state.gwp());
                if (!gases) continue;
                widen(range, !found, *gases, *gases);
                found = true;
            }
        }
    }
    write_range(controls.MSFlexGrid2, range, state.decimal_char());
    return !found;
}

}  // namespace kestran
