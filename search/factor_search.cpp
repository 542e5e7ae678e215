#include "factor_search.h"

#include <vector>

#include "core_table_keys.h"
#include "database.h"
#include "modifier_key.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "select.h"

namespace kestran {
namespace {

enum class CellKind { Value, Unit, Refs, Quality, ImpactCategory, Score };

struct Column {
    const char* header;
    const char* field;
    CellKind kind;
};

struct FactorTable {
    const char* name;
    std::vector<Column> columns;
    bool every_row;
};

const std::vector<FactorTable>& factor_tables() {
    static const std::vector<FactorTable> tables{
        {"Emissions",
         {{"tCO2", "CO2", CellKind::Value},
          {"tCH4", "CH4", CellKind::Value},
          {"tN2O", "N2O", CellKind::Value},
          {"tCO2e", "CO2e", CellKind::Value},
          {"MJ", "MJ", CellKind::Value},
          {"Units", "Unit_ID", CellKind::Unit},
          {"References", "Refs", CellKind::Refs},
          {"Quality", "Quality", CellKind::Quality},
          {"Notes", "Notes", CellKind::Value}},
         false},
        {"Sequestration",
         {{"tCO2 (soil)", "Annual t CO2 eq", CellKind::Value},
          {"tCO2 (biomass)", "Annual t CO2 eq (above)", CellKind::Value},
          {"Maximum (soil)", "Potential Max", CellKind::Value},
          {"Maximum (biomass)", "Potential Max (above)", CellKind::Value},
          {"Units", "Unit_ID", CellKind::Unit},
          {"References", "Refs", CellKind::Refs},
          {"Quality", "Quality", CellKind::Quality},
          {"Notes", "Notes", CellKind::Value}},
         false},
        {"Other impacts",
         {{"Impact category", "Impact category", CellKind::ImpactCategory},
          {"Score", "Score", CellKind::Score},
          {"Units", "Unit_ID", CellKind::Unit},
          {"References", "Refs", CellKind::Refs},
          {"Quality", "Quality", CellKind::Quality},
          {"Notes", "Notes", CellKind::Value}},
         true},
    };
    return tables;
}

// A stored value as the grid shows it: numbers in the user's format, unrounded; texts as stored.
QString value_text(const QVariant& value, QChar decimal_separator) {
    if (value.isNull()) return {};
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
        case QMetaType::Int:
        case QMetaType::LongLong:
            return format_number(value.toDouble(), decimal_separator);
        default:
            return value.toString();
    }
}

QString cell_text(const ProgramState& state, const Recordset& rs, const Column& column) {
    const QString field = QLatin1String(column.field);
    const QVariant value = rs.field(field);
    switch (column.kind) {
        case CellKind::Value:
            return value_text(value, state.decimal_char());
        case CellKind::Unit:
            return value.isNull() ? QString() : get_unit_text(state, value.toLongLong(), 1);
        case CellKind::ImpactCategory:
            return value.isNull() ? QString()
                                  : get_impact_category_text(state, 1, value.toLongLong(), 0);
        case CellKind::Score:
            return score_text(value, rs.text(QStringLiteral("PosNeg")), state.decimal_char());
        case CellKind::Refs:
        case CellKind::Quality:
            return value.isNull() ? QString() : value.toString();
    }
    return {};
}

// The table's key, from the parameters' classes that Class-Comp-Tab links to the component for
// that table; SortGrid1 holds them in numeric order as the key lists them.
QString table_key(const ProgramState& state, SearchControls& controls, long long component_id,
                  const QString& table) {
    Grid& sort_grid = controls.SortGrid1;
    sort_grid.Clear();
    sort_grid.setRows(1);
    const Grid& parameters = controls.MSFlexGrid1;
    for (int r = 1; r < parameters.Rows(); ++r) {
        const std::optional<double> class_id = parse_number(parameters.TextMatrix(r, 2));
        const std::optional<long long> whole = class_id ? truncated_whole(*class_id) : std::nullopt;
        if (!whole) continue;
        const long long id = *whole;
        if (class_comp_tab_exists(state, component_id, id, table) != 1) continue;
        sort_grid.setRows(sort_grid.Rows() + 1);
        sort_grid.setTextMatrix(sort_grid.Rows() - 1, 0, QString::number(id));
    }
    sort_grid.setCol(0);
    sort_grid.Sort(Grid::SortNumericAscending);
    std::vector<long long> classes;
    for (int r = 1; r < sort_grid.Rows(); ++r)
        classes.push_back(sort_grid.TextMatrix(r, 0).toLongLong());
    return modifier_key(classes);
}

void reset_results(Grid& grid, const FactorTable& table) {
    grid.Clear();
    grid.setRows(1);
    grid.setCols(static_cast<int>(table.columns.size()));
    for (int c = 0; c < grid.Cols(); ++c)
        grid.setTextMatrix(0, c, QLatin1String(table.columns[static_cast<std::size_t>(c)].header));
}

}  // namespace

void SortRefList(const QString& refs_temp, ListModel& lst, int tp) {
    if (tp == 0) lst.Clear();
    if (refs_temp.isEmpty()) return;
    for (const QString& number : refs_temp.split(QStringLiteral(", "))) lst.AddItem(number);
}

QString score_text(const QVariant& score, const QString& pos_neg, QChar decimal_separator) {
    if (score.isNull()) return {};
    const QString stored = value_text(score, decimal_separator);
    if (score.toDouble() == 0) return stored;
    return pos_neg + stored;
}

QString run_factor_search(const ProgramState& state, SearchControls& controls) {
    long long component_id = 0;
    QString component_name;
    if (controls.TabStrip1 == 1) {
        const int selected = controls.List1.ListIndex();
        if (selected >= 0) {
            component_id = controls.List1.ItemData(selected);
            component_name = controls.List1.List(selected);
        }
    } else {
        component_id = controls.Label2.toLongLong();
        component_name = get_component_name(*state.core_lookup_tables(), component_id);
    }
    controls.shown_component = component_id;
    Grid* results[] = {&controls.MSFlexGrid2, &controls.MSFlexGrid3, &controls.MSFlexGrid4};
    ListModel* references[] = {&controls.RefList1, &controls.RefList2, &controls.RefList3};
    Database db = Database::open_for_reading(state.core_db_path);
    for (std::size_t t = 0; t < factor_tables().size(); ++t) {
        const FactorTable& table = factor_tables()[t];
        const QString name = QLatin1String(table.name);
        const QString key = table_key(state, controls, component_id, name);
        Grid& grid = *results[t];
        reset_results(grid, table);
        references[t]->Clear();
        Recordset rs =
            db.OpenRecordset(core_rows(name)
                                 .where(Condition::eq(QStringLiteral("Component ID"), component_id))
                                 .and_(Condition::eq(QStringLiteral("Modifiers"), key)));
        for (; !rs.Eof(); rs.MoveNext()) {
            const int row = grid.Rows();
            grid.setRows(row + 1);
            for (int c = 0; c < grid.Cols(); ++c) {
                const Column& column = table.columns[static_cast<std::size_t>(c)];
                grid.setTextMatrix(row, c, cell_text(state, rs, column));
                if (column.kind == CellKind::Refs)
                    SortRefList(grid.TextMatrix(row, c), *references[t], table.every_row ? 1 : 0);
            }
            if (!table.every_row) break;
        }
    }
    return component_name;
}

}  // namespace kestran
