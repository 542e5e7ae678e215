/*
 * Fills list and grid models with rows read from the core database, opened for reading, or from
 * the current bookmark file. Each public filler describes its list as a ListSource. That source
 * pairs a query, narrowed in SQL, with an optional per-row filter applied while reading. fill_list
 * clears the list, can first add a blank entry with ItemData 0, appends the kept rows through
 * add_rows, and selects the first entry. Row text comes from one field or from two joined by ": ".
 */
#include "list_fillers.h"

#include <functional>
#include <stdexcept>

#include "core_table_keys.h"
#include "database.h"
#include "factor_tables.h"
#include "record_values.h"

namespace kestran {
namespace {

using RowText = std::function<QString(const Recordset&)>;
using RowFilter = std::function<bool(const Recordset&)>;

// Where a list's entries come from: the query, the text of a row's entry, the field whose
// value goes into ItemData (none: ItemData stays unset) and which rows are listed (none: all).
struct ListSource {
    Select select;
    RowText text;
    QString id_field;
    RowFilter keep;
};

RowText field_text(const char* field) {
    return [name = QString::fromUtf8(field)](const Recordset& rs) { return rs.text(name); };
}

// "first: second", the form of entries that name a row by two fields.
RowText two_fields_text(const char* first, const char* second) {
    return [a = QString::fromUtf8(first), b = QString::fromUtf8(second)](const Recordset& rs) {
        return rs.text(a) + QStringLiteral(": ") + rs.text(b);
    };
}

Database core_db(const ProgramState& state) {
    return Database::open_for_reading(state.core_db_path);
}

// Appends an entry per listed row; false when the query gave no row at all.
bool add_rows(Database db, ListModel& list, const ListSource& source) {
    Recordset rs = db.OpenRecordset(source.select);
    // The no-rows answer is about the query, not the filter. A query whose rows are all filtered
    // out still returns true with nothing added.
    if (rs.Eof()) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (source.keep && !source.keep(rs)) continue;
        list.AddItem(source.text(rs));
        // Set at NewIndex, so that a sorted list keeps each text with its own ID.
        if (!source.id_field.isEmpty())
            list.setItemData(list.NewIndex(),
                             static_cast<long>(whole_field(rs, source.id_field).value_or(0)));
    }
    return true;
}

void fill_list(Database db, ListModel& list, const ListSource& source,
               bool blank_entry_first = false) {
    list.Clear();
    if (blank_entry_first) {
        list.AddItem(QString());
        list.setItemData(list.NewIndex(), 0);
    }
    // With a blank entry the count is never 0. Index 0, the blank, is selected only when the query
    // gave rows.
    if (add_rows(db, list, source) && list.ListCount() > 0) list.setListIndex(0);
}

Condition name_contains(const char* field, const QString& filter) {
    return Condition::contains(QString::fromUtf8(field), filter);
}

}  // namespace

void fill_components_list(const ProgramState& state, ListModel& list, long long category,
                          const QString& name_filter, int add_blank, int type) {
    Select select = core_rows(QStringLiteral("Components"));
    // A nonzero type takes precedence and ignores the category. When both are 0, only the name
    // filter narrows the rows.
    if (type != 0)
        select.where(Condition::eq(QStringLiteral("Type"), type));
    else if (category != 0)
        select.where(Condition::eq(QStringLiteral("Component Category"), category));
    select.and_(name_contains("Component Name", name_filter));
    fill_list(core_db(state), list,
              {select, field_text("Component Name"), QStringLiteral("Component ID"), {}},
              add_blank == 1);
}

void fill_data_items_list(const ProgramState& state, ListModel& list, const QString& name_filter,
                          int outputs_only) {
    RowFilter outputs;
    if (outputs_only == 1)
        outputs = [](const Recordset& rs) {
            // Only rows whose Output is exactly 1 are kept. A null Output does not compare equal
            // and is dropped.
            return whole_field(rs, QStringLiteral("Output")) == 1;
        };
    fill_list(
        core_db(state), list,
        {core_rows(QStringLiteral("Data Items")).where(name_contains("Description", name_filter)),
         field_text("Description"), QStringLiteral("Data ID"), outputs});
}

void fill_calculations_list(const ProgramState& state, ListModel& list, bool& visible,
                            long long component_id, long long modifier_class,
                            const QString& text_to_select) {
    list.Clear();
    // Stays false unless the query gives rows, so callers can hide the list when the component has
    // no calculations of this class.
    visible = false;
    Select select = core_rows(QStringLiteral("Calculations"))
                        .where(Condition::eq(QStringLiteral("Component ID"), component_id));
    RowFilter without_class;
    if (modifier_class != 0)
        select.and_(Condition::eq(QStringLiteral("Mod Class"), modifier_class));
    else
        without_class = [](const Recordset& rs) {
            // With no class asked for, only calculations with a null or 0 class are listed.
            return whole_field(rs, QStringLiteral("Mod Class")).value_or(0) == 0;
        };
    if (!add_rows(core_db(state), list,
                  {select, field_text("Description"), QStringLiteral("Calc ID"), without_class}))
        return;
    // Each entry is selected in turn so that Text() reads it. When no entry matches, the last one
    // is left selected.
    for (int i = 0; i < list.ListCount(); ++i) {
        list.setListIndex(i);
        if (list.Text() == text_to_select) {
            list.setListIndex(i);
            break;
        }
    }
    // Set whenever the query gave rows, even if the filter kept none.
    visible = true;
}

void fill_component_categories_list(const ProgramState& state, ListModel& list) {
    fill_list(core_db(state), list,
              {Select(QStringLiteral("Component Categories")),
               field_text("Category Name"),
               QStringLiteral("Category ID"),
               {}});
}

void fill_references_grid(const ProgramState& state, Grid& grid) {
    const QStringList headers{QStringLiteral("ID"), QStringLiteral("Short ref"),
                              QStringLiteral("Long ref"), QStringLiteral("URL")};
    // Row 0 holds the headers. The grid then grows by one row per reference, so an empty table
    // leaves just the header row.
    grid.setRows(1);
    grid.setCols(static_cast<int>(headers.size()));
    grid.setRow(0);
    grid.setCol(0);
    for (int col = 0; col < grid.Cols(); ++col) grid.setTextMatrix(0, col, headers[col]);
    Database db = core_db(state);
    for (Recordset rs = db.OpenRecordset(Select(QStringLiteral("References"))); !rs.Eof();
         rs.MoveNext()) {
        grid.setRows(grid.Rows() + 1);
        const int row = grid.Rows() - 1;
        grid.setRow(row);
        grid.setTextMatrix(row, 0, rs.text(QStringLiteral("Ref ID")));
        grid.setTextMatrix(row, 1, rs.text(QStringLiteral("Ref Short")));
        grid.setTextMatrix(row, 2, rs.text(QStringLiteral("Ref Long")));
        grid.setTextMatrix(row, 3, rs.text(QStringLiteral("URL")));
    }
}

void fill_enterprise_types_list(const ProgramState& state, ListModel& list, int mode) {
    fill_list(
        core_db(state), list,
        {Select(QStringLiteral("Typology"))
             .where(Condition::eq(QStringLiteral("Level"), QStringLiteral("Enterprise (EID)"))),
         field_text("Description"),
         QStringLiteral("Level ID"),
         {}},
        mode == 2);
}

void fill_units_list(const ProgramState& state, ListModel& list, int mode) {
    RowText text = field_text("Unit_text");
    // Mode 2 shows the short unit in parentheses, for example "text (short)". The ItemData is the
    // unit ID either way.
    if (mode == 2)
        text = [](const Recordset& rs) {
            return rs.text(QStringLiteral("Unit_text")) + QStringLiteral(" (") +
                   rs.text(QStringLiteral("Unit_short")) + QLatin1Char(')');
        };
    fill_list(core_db(state), list,
              {Select(QStringLiteral("Units")), text, QStringLiteral("Unit_ID"), {}});
}

void fill_crop_list(const ProgramState& state, ListModel& list) {
    fill_list(core_db(state), list,
              {Select(QStringLiteral("Crop List")),
               field_text("Crop Name"),
               QStringLiteral("Crop ID"),
               {}});
}

void fill_modifiers_list(const ProgramState& state, ListModel& list, int modifier_type,
                         const QString& name_filter) {
    RowFilter of_type;
    // Type 0 lists modifiers of every type. Any other value keeps only rows whose Mod Type equals
    // it.
    if (modifier_type != 0)
        of_type = [modifier_type](const Recordset& rs) {
            return whole_field(rs, QStringLiteral("Mod Type")) == modifier_type;
        };
    fill_list(
        core_db(state), list,
        {core_rows(QStringLiteral("Modifiers")).where(name_contains("Modifier Name", name_filter)),
         field_text("Modifier Name"), QStringLiteral("Modifier ID"), of_type});
}

void fill_bookmarks_list(const ProgramState& state, ListModel& list, const QString& name_filter) {
    // Opened as the search window's checked reading of the file opens it, so that inside that
    // reading's transaction the list is read on its connection, from the state the check judges.
    fill_list(
        Database::open_user_file(state.current_bookmark_path), list,
        {Select(QStringLiteral("Bookmarks")).where(name_contains("Bookmark Name", name_filter)),
         field_text("Bookmark Name"),
         QStringLiteral("Bookmark ID"),
         {}});
}

void fill_case_studies_list(const ProgramState& state, ListModel& list) {
    fill_list(core_db(state), list,
              {Select(QStringLiteral("Case Studies")),
               two_fields_text("Country", "CS Name"),
               QStringLiteral("CS ID"),
               {}});
}

void fill_case_study_options_list(const ProgramState& state, ListModel& list,
                                  long long case_study_id, const QString& name_filter) {
    Select select(QStringLiteral("Case Studies Mitigation"));
    // Case study 0 lists the options of all case studies. The name filter searches Description,
    // while the entries show MO Name.
    if (case_study_id != 0) select.where(Condition::eq(QStringLiteral("CS ID"), case_study_id));
    select.and_(name_contains("Description", name_filter));
    fill_list(core_db(state), list, {select, field_text("MO Name"), QStringLiteral("MO ID"), {}});
}

void fill_typology_list(const ProgramState& state, ListModel& list) {
    fill_list(core_db(state), list,
              {Select(QStringLiteral("Typology")),
               two_fields_text("Level", "Description"),
               QStringLiteral("Type ID"),
               {}});
}

namespace {

void fill_classes(const ProgramState& state, ListModel& list, Select rows,
                  const QVariant& modifier_id, int mode) {
    rows.where(Condition::eq(QStringLiteral("Mod ID"), loose_id(modifier_id)));
    // Mode 1 shows class names with the class ID as ItemData. Any other mode shows the class IDs
    // themselves as text and leaves ItemData unset.
    if (mode == 1)
        fill_list(core_db(state), list,
                  {rows, field_text("Class Name"), QStringLiteral("Class ID"), {}});
    else
        fill_list(core_db(state), list, {rows, field_text("Class ID"), QString(), {}});
}

}  // namespace

void fill_modifier_classes_list(const ProgramState& state, ListModel& list,
                                const QVariant& modifier_id, int mode) {
    fill_classes(state, list, core_rows(QStringLiteral("Modifier Classes")), modifier_id, mode);
}

void fill_stored_modifier_classes_list(const ProgramState& state, ListModel& list,
                                       const QVariant& modifier_id) {
    // Unlike fill_modifier_classes_list, this reads the table through a plain Select rather than
    // core_rows, and always lists names with IDs.
    fill_classes(state, list, Select(QStringLiteral("Modifier Classes")), modifier_id, 1);
}

int count_component_data(const ProgramState& state, int table_code, long long component_id,
                         const QString& field_name) {
    const QStringList& tables = factor_table_names();
    // table_code is 1-based: 1 reads the first name of factor_table_names.
    if (table_code < 1 || table_code > tables.size())
        throw std::out_of_range("factor table code outside 1..5");
    Database db = core_db(state);
    Recordset rs =
        db.OpenRecordset(Select(tables[table_code - 1])
                             .where(Condition::eq(QStringLiteral("Component ID"), component_id)));
    if (rs.Eof()) return 0;
    // With no field named, or "All", any row of the component is enough to return 1.
    if (field_name.isEmpty() || field_name == QLatin1String("All")) return 1;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariant value = rs.field(field_name);
        // A single row whose field is null, empty or "?" makes the whole answer 0. Only when every
        // row has the field filled is 1 returned.
        if (value.isNull() || value.toString().isEmpty() || value.toString() == QLatin1String("?"))
            return 0;
    }
    return 1;
}

}  // namespace kestran
