#include "assessment_summary.h"

#include <algorithm>
#include <array>
#include <vector>

#include "database.h"
#include "farm_items_not_in_core.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "saved_farm_form.h"
#include "saved_quantities.h"
#include "text_compare.h"
#include "sqlite_file_check.h"

namespace kestran {
namespace {

const QString kNotUsableMark = QStringLiteral("Cannot be used: ");

// Adds class `class_id` to the entry of its modifier, or starts that modifier's entry.
void add_class(const CoreLookupTables& lookups, ListModel& list, long long class_id) {
    const long long modifier = get_class_modifier_id(lookups, class_id);
    QString text;
    for (int i = 0; i < list.ListCount(); ++i) {
        if (get_class_modifier_id(lookups, static_cast<long long>(list.ItemData(i))) != modifier)
            continue;
        text = list.List(i) + QStringLiteral(", ");
        list.RemoveItem(i);
        break;
    }
    if (text.isEmpty()) text = get_modifier_name(lookups, modifier) + QStringLiteral(": ");
    list.AddItem(text + get_class_name(lookups, class_id));
    list.setItemData(list.NewIndex(), static_cast<long>(class_id));
}

// The codes are judged against the core before they are listed; where the core could not be
// opened to judge them, an item the loaded tables have no name for is listed by its code rather
// than as an empty entry.
QString listed(const QString& name, const QString& code) {
    return name.isEmpty() ? QStringLiteral("%1: not in the core database").arg(code) : name;
}

void list_items(const ProgramState& state, const std::vector<QString>& codes,
                AssessmentItems& items) {
    const auto lookups_held = state.core_lookup_tables();
    const CoreLookupTables& lookups = *lookups_held;
    for (const QString& code : codes) {
        bool is_number = false;
        const long long id = code.mid(1).toLongLong(&is_number);
        if (code.isEmpty() || !is_number) continue;
        switch (code.at(0).unicode()) {
            case 'E':
                items.List1.AddItem(listed(get_typology_description(state, id), code));
                break;
            case 'S':
                items.List2.AddItem(listed(get_component_name(lookups, id), code));
                break;
            case 'N':
                if (get_class_name(lookups, id).isEmpty())
                    items.List3.AddItem(listed(QString(), code));
                else
                    add_class(lookups, items.List3, id);
                break;
        }
    }
}

// The quantities as a run would take them: a row, or the whole table (missing, a view, without
// its fields), that the run refuses is marked as not usable instead of being shown as a figure.
// A file of the earlier treated-urea form is listed, with `codes`, in today's form, as the
// wizard and a run read it; `items.urea_moved` says what was moved.
// Returns the quantities a run takes.
std::vector<SavedQuantity> list_quantities(const ProgramState& state, Database& db,
                                           std::vector<QString>& codes, AssessmentItems& items) {
    Grid& grid = items.MSFlexGrid1;
    std::vector<std::array<QString, 3>> rows;
    std::vector<SavedQuantity> taken;
    try {
        Database core = Database::open_for_reading(state.core_db_path);
        std::vector<CheckedQuantity> checked = check_saved_quantities(db, core);
        items.urea_moved = update_older_urea_form(codes, checked);
        for (const CheckedQuantity& row : checked) {
            const QString item =
                row.data_id ? get_data_item_text(state, *row.data_id, 1) : QString();
            if (row.problem.isEmpty()) {
                rows.push_back({item, format_number(row.value, state.decimal_char()),
                                get_data_item_units(state, *row.data_id, 1)});
                taken.push_back({*row.data_id, row.value});
            } else {
                rows.push_back({item, kNotUsableMark + row.mark, QString()});
            }
        }
    } catch (const DatabaseError& error) {
        rows = {{QStringLiteral("Quantities"), kNotUsableMark + QString::fromUtf8(error.what()),
                 QString()}};
    }
    if (rows.empty()) return taken;
    // Text order first, so that the grid's stable numeric sort leaves equal numbers (every
    // description that is no number among them) in that order.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return compare_alphabetically(a[0], b[0]) < 0;
    });
    grid.setTextMatrix(0, 0, QStringLiteral("Item"));
    grid.setTextMatrix(0, 1, QStringLiteral("Value"));
    grid.setRows(static_cast<int>(rows.size()) + 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (int c = 0; c < 3; ++c)
            grid.setTextMatrix(static_cast<int>(i) + 1, c, rows[i][static_cast<std::size_t>(c)]);
    grid.setCol(0);
    grid.Sort(Grid::SortNumericDescending);
    return taken;
}

}  // namespace

AssessmentItems load_assessment_items(const ProgramState& state) {
    AssessmentItems items;
    // The file the window holds may have been replaced or damaged since it was opened.
    const QString& path = state.current_assessment_path;
    Database db = Database::open_user_file(path);
    std::vector<QString> codes;
    std::vector<SavedQuantity> taken;
    read_and_check_integrity(db, path, [&] {
        codes = saved_item_codes(db);
        taken = list_quantities(state, db, codes, items);
    });
    // The file is listed all the same when the core database cannot say what it lacks.
    try {
        Database core = Database::open_for_reading(state.core_db_path);
        TickedCodes ticked = ticked_codes(codes, core);
        leave_out_sub_components_off_the_trees(ticked, core);
        codes = std::move(ticked.used);
        items.not_in_core =
            ticked.not_used + data_items_not_in_core(taken, core, state.decimal_char());
    } catch (const DatabaseError& error) {
        if (file_in_use(error)) throw;
    }
    list_items(state, codes, items);
    return items;
}

}  // namespace kestran
