#include "section_loader.h"

#include <QStringList>
#include <algorithm>
#include <numeric>

#include "database.h"
#include "dialog_service.h"
#include "modifier_key.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "record_values.h"

namespace kestran {
namespace {

void write_fixed_cells(const ProgramState& state, SectionGrids& grids, int row,
                       const StoredRow& stored) {
    const SectionLayout& layout = grids.layout();
    for (int c = 0; c < layout.fixed_count(); ++c) {
        const FixedColumn& column = layout.columns[static_cast<std::size_t>(c)];
        const QVariant& value = stored.values[c];
        const QString text = stored_value_text(value, state.decimal_char());
        if (column.kind == FixedColumnKind::Unit || column.kind == FixedColumnKind::Category) {
            if (text.isEmpty()) continue;
            const long long id = whole_number(value).value_or(0);
            grids.ids.setTextMatrix(row, c, text);
            grids.display.setTextMatrix(row, c,
                                        column.kind == FixedColumnKind::Unit
                                            ? get_unit_text(state, id, 1)
                                            : get_impact_category_text(state, 1, id, 0));
        } else {
            grids.display.setTextMatrix(row, c, text);
        }
    }
}

QString modifier_name(const ListModel& modifiers, long long modifier_id) {
    if (modifier_id == 0) return {};
    for (int i = 0; i < modifiers.ListCount(); ++i)
        if (modifiers.ItemData(i) == modifier_id) return modifiers.List(i);
    return {};
}

// Places the row's classes in the columns of their modifiers; what has no place is carried.
// Whether any class reached the placing step.
bool place_classes(const CoreLookupTables& tables, SectionGrids& grids, int row,
                   const QString& key, const ListModel& modifiers) {
    std::vector<long long> classes;
    for (long long id : classes_in_key(key))
        if (std::find(classes.begin(), classes.end(), id) == classes.end()) classes.push_back(id);
    for (long long id : classes) {
        const long long modifier = get_class_modifier_id(tables, id);
        grids.add_modifier_column(modifier_name(modifiers, modifier), modifier);
    }
    std::vector<long long> carried;
    for (long long id : classes) {
        const long long modifier = get_class_modifier_id(tables, id);
        const int col = modifier == 0 ? -1 : grids.modifier_column_of(modifier);
        if (col < 0 || !grids.ids.TextMatrix(row, col).isEmpty()) {
            carried.push_back(id);
            continue;
        }
        grids.ids.setTextMatrix(row, col, QString::number(id));
        grids.display.setTextMatrix(row, col, get_class_name(tables, id));
    }
    grids.set_carried_classes(row, std::move(carried));
    return !classes.empty();
}

void report_carried_classes(const SectionGrids& grids, DialogService& dialogs) {
    QStringList lines;
    for (int r = 1; r <= grids.data_rows(); ++r)
        for (long long id : grids.carried_classes(r))
            lines << QStringLiteral("Row %1: class %2").arg(r).arg(id);
    if (lines.isEmpty()) return;
    dialogs.MsgBox(QStringLiteral("These modifier classes have no column in the grid. They are "
                                  "kept with their rows and saved unchanged:\n") +
                       lines.join(QLatin1Char('\n')),
                   msgbox::OKOnly + msgbox::Information, QStringLiteral("Load Data"));
}

}  // namespace

std::vector<StoredRow> read_stored_rows(Database& db, const SectionLayout& layout,
                                        long long component_id) {
    Recordset rs = db.OpenRecordset(
        Select(layout.table).where(Condition::eq(QStringLiteral("Component ID"), component_id)));
    std::vector<std::pair<long long, StoredRow>> rows;
    for (; !rs.Eof(); rs.MoveNext()) {
        StoredRow row;
        row.rowid = rs.rowid();
        for (const FixedColumn& column : layout.columns) row.values << rs.field(column.field);
        row.values << rs.field(QStringLiteral("Modifiers"));
        rows.emplace_back(whole_field(rs, QStringLiteral("Sequence")).value_or(0), std::move(row));
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StoredRow> ordered;
    for (auto& [sequence, row] : rows) {
        row.place = static_cast<int>(ordered.size());
        ordered.push_back(std::move(row));
    }
    return ordered;
}

std::vector<long long> rowids_of(const std::vector<StoredRow>& rows) {
    std::vector<long long> rowids;
    rowids.reserve(rows.size());
    for (const StoredRow& row : rows) rowids.push_back(row.rowid);
    return rowids;
}

QString stored_value_text(const QVariant& value, QChar decimal_separator) {
    if (value.isNull() || !value.isValid()) return {};
    if (value.typeId() == QMetaType::Double)
        return format_number(value.toDouble(), decimal_separator);
    return value.toString();
}

namespace {

std::vector<StoredRow> rows_in_core(const ProgramState& state, const SectionLayout& layout,
                                    long long component_id) {
    Database db = Database::open_for_reading(state.core_db_path);
    return read_stored_rows(db, layout, component_id);
}

// The one load behind a load and a reload; `dialogs` null asks and names nothing.
bool load_rows(const ProgramState& state, const CoreLookupTables& tables, SectionGrids& grids,
               int section, long long component_id, const ListModel& modifiers,
               DialogService* dialogs, SectionProgress* progress) {
    grids.grid_set(section, component_id);
    const SectionLayout& layout = grids.layout();
    const std::vector<StoredRow> rows = rows_in_core(state, layout, component_id);
    grids.set_known_rows(rowids_of(rows));
    if (rows.empty()) return false;
    if (dialogs && layout.asks_before_large_load &&
        static_cast<int>(rows.size()) > kLargeLoadRows &&
        dialogs->MsgBox(QStringLiteral("There is a large amount of data. Do you wish to load it?"),
                        msgbox::YesNo + msgbox::Question,
                        QStringLiteral("Load Data")) != msgbox::Yes) {
        grids.set_rows_left_unloaded(true);
        return false;
    }
    grids.set_data_rows(static_cast<int>(rows.size()));
    bool placed_any = false;
    {
        ShownProgressBar bar(progress, grids.data_rows());
        for (int r = 1; r <= grids.data_rows(); ++r) {
            const StoredRow& stored = rows[static_cast<std::size_t>(r - 1)];
            write_fixed_cells(state, grids, r, stored);
            if (place_classes(tables, grids, r, stored.values.last().toString(), modifiers))
                placed_any = true;
            grids.set_stored_row(r, stored);
            bar.set_value(r);
        }
    }
    // The ID headers of the fixed columns read "0" once classes were placed; the export's "ID"
    // labels come from them.
    if (placed_any)
        for (int c = 1; c < layout.fixed_count(); ++c)
            if (grids.ids.TextMatrix(0, c).isEmpty())
                grids.ids.setTextMatrix(0, c, QStringLiteral("0"));
    if (dialogs) report_carried_classes(grids, *dialogs);
    return true;
}

}  // namespace

bool load_section(const ProgramState& state, const CoreLookupTables& tables, SectionGrids& grids,
                  int section, long long component_id, const ListModel& modifiers,
                  DialogService& dialogs, SectionProgress* progress) {
    return load_rows(state, tables, grids, section, component_id, modifiers, &dialogs, progress);
}

bool load_section(const ProgramState& state, SectionGrids& grids, int section,
                  long long component_id, const ListModel& modifiers, DialogService& dialogs,
                  SectionProgress* progress) {
    return load_section(state, *state.core_lookup_tables(), grids, section, component_id,
                        modifiers, dialogs, progress);
}

bool shows_stored_rows(const ProgramState& state, const SectionGrids& grids) {
    const std::vector<StoredRow> now = rows_in_core(state, grids.layout(), grids.component_id());
    if (static_cast<int>(now.size()) != grids.data_rows()) return false;
    const QChar separator = state.decimal_char();
    for (int r = 1; r <= grids.data_rows(); ++r) {
        const std::optional<StoredRow>& shown = grids.stored_row(r);
        const StoredRow& held = now[static_cast<std::size_t>(r - 1)];
        if (!shown || shown->rowid != held.rowid) return false;
        for (qsizetype f = 0; f < held.values.size(); ++f)
            if (stored_value_text(shown->values.value(f), separator) !=
                stored_value_text(held.values[f], separator))
                return false;
    }
    return true;
}

void reload_section(const ProgramState& state, SectionGrids& grids, const ListModel& modifiers,
                    SectionProgress* progress) {
    const int row = grids.display.Row();
    const int col = grids.display.Col();
    load_rows(state, *state.core_lookup_tables(), grids, grids.section(), grids.component_id(),
              modifiers, nullptr, progress);
    grids.display.setRow(std::min(row, grids.display.Rows() - 1));
    grids.display.setCol(std::min(col, grids.display.Cols() - 1));
}

}  // namespace kestran
