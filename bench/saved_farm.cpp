/*
 * Rebuilds, from a saved farm assessment file and the core database, the selection the wizard's
 * trees and quantities grid would hold, and notes what would stop the wizard or what the core
 * cannot place. load_saved_farm reads the file's form inside its integrity check, then walks the
 * core tables in a chain: ticked enterprises give components, their ticked sub-components give
 * modifiers, and each modifier lists its classes. The two helpers read one ID column in stored
 * order and add keyed, checkable nodes to a tree. Results go into the caller's trees, quantities
 * grid and the state's data values.
 */
#include "saved_farm.h"

#include <QSet>
#include <algorithm>

#include "asked_data_items.h"
#include "core_table_keys.h"
#include "database.h"
#include "empty_selection_texts.h"
#include "farm_items_not_in_core.h"
#include "list_model.h"
#include "number_text.h"
#include "one_field_lookups.h"
#include "saved_farm_form.h"
#include "selected_class_costs.h"
#include "sqlite_file_check.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// IDs of one field over a statement's rows, in stored order.
std::vector<long long> ids_of(Database& db, const Select& select, const QString& field) {
    std::vector<long long> ids;
    for (Recordset rs = db.OpenRecordset(select); !rs.Eof(); rs.MoveNext())
        ids.push_back(rs.whole(field));
    return ids;
}

// Adds a node under `parent` keyed by the tree's count plus one, the kind letter and the ID; the
// count is read before Add, so the fourth node, for class 17, gets "4-N17". Keys stay distinct
// when one ID appears twice. Returns the new node's index so children can hang under it.
int add_node(TreeModel& tree, int parent, char kind, long long id, const QString& text,
             bool checked) {
    const int index = tree.Add(
        parent, QStringLiteral("%1-%2%3").arg(tree.Count() + 1).arg(QLatin1Char(kind)).arg(id),
        text);
    tree.node(index).Checked = checked;
    return index;
}

}  // namespace

SavedFarmNotes load_saved_farm(const QString& farm_path, ProgramState& state,
                               InMemorySelection& selection) {
    Database farm = Database::open_for_reading(farm_path);
    Database core = Database::open_for_reading(state.core_db_path);
    // The whole file is checked before anything is taken from it; a damaged one is refused for
    // that, whatever its reading found, as the window refuses it.
    SavedFarmForm form;
    // The form is read inside the integrity check, so a file that fails the check is refused even
    // when its form read well; the table at index 1 of the save tables must also be present.
    read_and_check_integrity(farm, farm_path, [&] {
        form = read_saved_farm_form(farm, core);
        farm.require_table(farm_save_tables()[1]);
    });
    const auto tables_held = state.core_lookup_tables();
    const CoreLookupTables& tables = *tables_held;
    TickedCodes ticked_items = ticked_codes(form.codes, core);
    leave_out_sub_components_off_the_trees(ticked_items, core);
    const std::vector<QString>& codes = ticked_items.used;
    const std::vector<SavedQuantity>& saved = form.quantities;
    SavedFarmNotes notes;
    if (form.urea_moved) notes.moved = older_urea_form_note(*form.urea_moved, state.decimal_char());
    // Ticked codes are a kind letter followed by an ID, so 'C' with 12 is looked up as "C12"; the
    // set makes each check one lookup.
    const QSet<QString> ticked(codes.begin(), codes.end());
    const auto is_ticked = [&](char kind, long long id) {
        return ticked.contains(QStringLiteral("%1%2").arg(QLatin1Char(kind)).arg(id));
    };

    // As in the wizard, the components are those the structure lists under the ticked
    // enterprises, whatever their `Type`, and a ticked sub-component is calculated whether its
    // component is ticked or not.
    QSet<long long> of_enterprises;
    for (Recordset rs = core.OpenRecordset(core_rows(QStringLiteral("Enterprise Stucture")));
         !rs.Eof(); rs.MoveNext())
        if (is_ticked('E', rs.whole(QStringLiteral("Parent ID"))))
            of_enterprises.insert(rs.whole(QStringLiteral("Child ID")));
    // Keeps first-seen order with no duplicates, so a sub-component under two components is
    // counted once, though it gets a node under each.
    std::vector<long long> sub_components;
    for (long long c :
         ids_of(core, core_rows(QStringLiteral("Components")), QStringLiteral("Component ID"))) {
        if (!of_enterprises.contains(c)) continue;
        const int parent =
            add_node(selection.tree2, 0, 'C', c, get_component_name(tables, c), is_ticked('C', c));
        for (long long s : ids_of(core,
                                  core_rows(QStringLiteral("Component Structure"))
                                      .where(Condition::eq(QStringLiteral("Parent ID"), c)),
                                  QStringLiteral("Child ID"))) {
            const bool checked = is_ticked('S', s);
            add_node(selection.tree2, parent, 'S', s, get_component_name(tables, s), checked);
            if (checked &&
                std::find(sub_components.begin(), sub_components.end(), s) == sub_components.end())
                sub_components.push_back(s);
        }
    }

    // The wizard stops at the first step that finds nothing ticked: its enterprises are those
    // with components, and only a ticked sub-component of theirs lets it go on.
    if (of_enterprises.isEmpty())
        notes.stop = kNoEnterpriseTickedText;
    else if (sub_components.empty())
        notes.stop = kNoSubComponentTickedText;

    // Modifiers follow the order of the sub-components that list them, each taken once.
    std::vector<long long> modifiers;
    for (long long s : sub_components)
        for (long long m : ids_of(core,
                                  core_rows(QStringLiteral("Comp-Mod"))
                                      .where(Condition::eq(QStringLiteral("Comp ID"), s)),
                                  QStringLiteral("Mod ID")))
            if (std::find(modifiers.begin(), modifiers.end(), m) == modifiers.end())
                modifiers.push_back(m);
    // The wizard offers the modifiers that have classes, in the order of their names, and stops
    // at the first without a ticked class.
    ListModel without_class(true);
    for (long long m : modifiers) {
        const std::vector<long long> classes =
            ids_of(core,
                   core_rows(QStringLiteral("Modifier Classes"))
                       .where(Condition::eq(QStringLiteral("Mod ID"), m)),
                   QStringLiteral("Class ID"));
        // A modifier with no classes gets no node and never adds a stop text.
        if (classes.empty()) continue;
        const QString name = get_modifier_name(tables, m);
        // The modifier node itself is always checked; only its class nodes follow the file's
        // ticks.
        const int parent = add_node(selection.tree3, 0, 'M', m, name, true);
        for (long long c : classes)
            add_node(selection.tree3, parent, 'N', c, get_class_name(tables, c), is_ticked('N', c));
        if (std::none_of(classes.begin(), classes.end(),
                         [&](long long c) { return is_ticked('N', c); }))
            without_class.AddItem(name);
    }
    // The stop text names the first entry of the list of modifiers that have classes but none
    // ticked.
    if (without_class.ListCount() > 0) notes.stop = no_class_ticked_text(without_class.List(0));

    // Codes the core does not use come first, then saved data items the core lacks, their numbers
    // read with '.' as the separator.
    notes.unknown = std::move(ticked_items.not_used);
    notes.unknown << data_items_not_in_core(saved, core, QLatin1Char('.'));
    bool any_used = false;
    for (long long s : sub_components)
        for (long long d : ids_of(core,
                                  core_rows(QStringLiteral("Data-Comp-Calcs"))
                                      .where(Condition::eq(QStringLiteral("Component ID"), s)),
                                  QStringLiteral("Data ID")))
            any_used =
                any_used || std::any_of(saved.begin(), saved.end(),
                                        [d](const SavedQuantity& q) { return q.data_id == d; });
    // True only when some sub-component is ticked and no data item its calculations use has a
    // saved quantity; with no sub-components it stays false.
    notes.no_quantities = !sub_components.empty() && !any_used;

    // Each data item the built trees' calculation takes that has no saved quantity is named as the
    // quantities grid names it.
    for (long long d : calculation_data_items(state, selection.tree2, selection.tree3))
        if (std::none_of(saved.begin(), saved.end(),
                         [d](const SavedQuantity& q) { return q.data_id == d; }))
            notes.no_quantity_given << get_data_item_text(state, d, 1);

    // Reset to the header row and 4 columns; each saved quantity then appends a row, its formatted
    // value in column 1 and its ID in column 3, so two quantities give rows 1 and 2 and Rows() of
    // 3.
    Grid& quantities = selection.quantities;
    quantities.setRows(1);
    quantities.setCols(4);
    for (const auto& [id, value] : saved) {
        const int r = quantities.Rows();
        quantities.setRows(r + 1);
        quantities.setTextMatrix(r, 1, format_number(value, state.decimal_char()));
        quantities.setTextMatrix(r, 3, QString::number(id));
        // An ID outside 0 to kDataValueCount - 1 still gets its grid row but sets no data value.
        if (id >= 0 && id < ProgramState::kDataValueCount)
            state.data_values[static_cast<std::size_t>(id)] = value;
    }
    return notes;
}

}  // namespace kestran
