/*
 * Builds the four levels of TreeView4 one pass at a time from the core database; each pass opens
 * the core for reading and ends by calling the next. The first pass adds the ticked first-level
 * components at the root. Each later pass adds children under nodes of one kind: sub-components
 * under components, modifiers under sub-components, and classes under modifiers. A later pass
 * walks the node count taken at its start. Given a progress object, it sets the loading bar's
 * maximum to that count and its value after each node it handles.
 */
#include "older_tree_builders.h"

#include "core_table_keys.h"
#include "database.h"
#include "list_model.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "run_progress.h"
#include "selection_tree_nodes.h"

namespace kestran {

namespace {

const QString kLoadingBar = QStringLiteral("ProgressBar3");

// Every core row of `table` whose `field` equals `id`.
Recordset rows_where(Database& core, const QString& table, const QString& field, long long id) {
    return core.OpenRecordset(core_rows(table).where(Condition::eq(field, id)));
}

void let_events_run(const OlderTreeInput& in) {
    if (in.progress) in.progress->let_events_run();
}

void set_bar(const OlderTreeInput& in, bool maximum, int value) {
    if (!in.progress) return;
    if (maximum)
        in.progress->set_max(kLoadingBar, value);
    else
        in.progress->set_value(kLoadingBar, value);
}

// The first node of `tree` with that ID, whatever its kind; 0 when none.
int first_with_id(const TreeModel& tree, long long id) {
    // Node indexes run from 1 to Count().
    for (int i = 1; i <= tree.Count(); ++i)
        if (item_id(tree, i) == id) return i;
    return 0;
}

// Whether some node of `tree` with that ID (and kind, unless null) shows it unticked.
bool shown_unticked(const TreeModel& tree, long long id, QChar kind) {
    for (int i = 1; i <= tree.Count(); ++i)
        if (item_id(tree, i) == id && (kind.isNull() || item_kind(tree, i) == kind) &&
            !tree.node(i).Checked)
            return true;
    return false;
}

void add_entry(ListModel& list, const QString& text, long long id) {
    list.AddItem(text);
    list.setItemData(list.NewIndex(), static_cast<long>(id));
}

// Keeps each modifier once, however many factor rows or tables name it.
bool listed(const ListModel& list, long long id) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == id) return true;
    return false;
}

void add_entries(TreeModel& tree, int parent, const ListModel& entries, QChar kind, int icon) {
    for (int i = 0; i < entries.ListCount(); ++i)
        add_tree_node(tree, parent, kind, entries.ItemData(i), entries.List(i), icon);
}

// The modifiers of the classes named in one factor table's modifier keys for a component.
// Returns false when the table holds no row for it.
bool collect_modifiers(const CoreLookupTables& tables, Database& core, const QString& table,
                       long long component, ListModel& ListM1) {
    Recordset rs = rows_where(core, table, QStringLiteral("Component ID"), component);
    // A table with no row for the component is told apart from rows whose keys are all empty:
    // neither adds a modifier, but only the first returns false.
    if (rs.Eof()) return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString key = rs.text(QStringLiteral("Modifiers"));
        if (key.isEmpty()) continue;
        // The key's first and last characters are dropped and the rest is split at hyphens, so a
        // key '-3-7-' gives classes 3 and 7, each then mapped to its modifier.
        for (const QString& piece : key.mid(1, key.size() - 2).split(QLatin1Char('-'))) {
            const long long modifier = get_class_modifier_id(tables, piece.toLongLong());
            if (!listed(ListM1, modifier))
                add_entry(ListM1, get_modifier_name(tables, modifier), modifier);
        }
    }
    return true;
}

}  // namespace

void xTreeComps1(const OlderTreeInput& in) {
    TreeModel& tree = in.TreeView4;
    tree.Clear();
    ListModel ListT1(true);
    Database core = Database::open_for_reading(in.state.core_db_path);
    // The Type 1 rows of Components, in the order the core gives them.
    for (Recordset rs = rows_where(core, QStringLiteral("Components"), QStringLiteral("Type"), 1);
         !rs.Eof(); rs.MoveNext()) {
        let_events_run(in);
        const long long id = rs.whole(QStringLiteral("Component ID"));
        // Only the first TreeView2 node with this ID is looked at, whatever its kind; an ID that
        // TreeView2 lacks is left out.
        const int node = first_with_id(in.TreeView2, id);
        if (node != 0 && in.TreeView2.node(node).Checked)
            add_entry(ListT1, rs.text(QStringLiteral("Component Name")), id);
    }
    // Collected first, then added at the root in one go.
    add_entries(tree, 0, ListT1, kComponentKind, kComponentIcon);
    // Held here for the rest of the chain, which passes the tables on by reference.
    const auto tables = in.state.core_lookup_tables();
    xTreeComps2(in, *tables);
}

void xTreeComps2(const OlderTreeInput& in, const CoreLookupTables& tables) {
    TreeModel& tree = in.TreeView4;
    // The bound is the count before this pass adds any node.
    const int nodes = tree.Count();
    if (nodes > 0) {
        Database core = Database::open_for_reading(in.state.core_db_path);
        set_bar(in, true, nodes);
        for (int n = 1; n <= nodes; ++n) {
            let_events_run(in);
            // A fresh list for each node, so a node that is not a component adds nothing.
            ListModel ListT1(true);
            if (item_kind(tree, n) == kComponentKind) {
                for (Recordset rs = rows_where(core, QStringLiteral("Component Structure"),
                                               QStringLiteral("Parent ID"), item_id(tree, n));
                     !rs.Eof(); rs.MoveNext()) {
                    const long long child = rs.whole(QStringLiteral("Child ID"));
                    // A child is left out when any TreeView2 node with its ID is unticked; a child
                    // that TreeView2 does not hold at all is kept.
                    if (shown_unticked(in.TreeView2, child, QChar())) continue;
                    add_entry(ListT1, get_component_name(tables, child), child);
                }
            }
            add_entries(tree, n, ListT1, kSubComponentKind, kSubComponentIcon);
            set_bar(in, false, n);
        }
    }
    xTreeMods(in, tables);
}

void xTreeMods(const OlderTreeInput& in, const CoreLookupTables& tables) {
    // Modifiers are gathered from all five factor tables into one list for the node, in the order
    // they are first met.
    static const char* const kFactorTables[] = {"Emissions", "Sequestration", "Economic",
                                                "Other impacts", "Energy"};
    TreeModel& tree = in.TreeView4;
    const int nodes = tree.Count();
    if (nodes > 0) {
        Database core = Database::open_for_reading(in.state.core_db_path);
        set_bar(in, true, nodes);
        for (int n = 1; n <= nodes; ++n) {
            let_events_run(in);
            if (item_kind(tree, n) == kSubComponentKind) {
                ListModel ListM1(true);
                bool any_rows = false;
                for (const char* table : kFactorTables)
                    any_rows |= collect_modifiers(tables, core, QString::fromLatin1(table),
                                                  item_id(tree, n), ListM1);
                if (any_rows) add_entries(tree, n, ListM1, kModifierKind, kModifierIcon);
            }
            set_bar(in, false, n);
        }
    }
    xTreeModsClasses(in, tables);
}

void xTreeModsClasses(const OlderTreeInput& in, const CoreLookupTables& tables) {
    TreeModel& tree = in.TreeView4;
    const int nodes = tree.Count();
    // An empty tree opens no database and ends the chain.
    if (nodes == 0) return;
    Database core = Database::open_for_reading(in.state.core_db_path);
    set_bar(in, true, nodes);
    for (int n = 1; n <= nodes; ++n) {
        let_events_run(in);
        // Nodes of other kinds are skipped before the bar is set, so the bar moves only on
        // modifier nodes.
        if (item_kind(tree, n) != kModifierKind) continue;
        Recordset rs = rows_where(core, QStringLiteral("Modifier Classes"),
                                  QStringLiteral("Mod ID"), item_id(tree, n));
        // The chain as it always was: a modifier without classes ends the class pass.
        if (rs.Eof()) return;
        ListModel ListT1(true);
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long cls = rs.whole(QStringLiteral("Class ID"));
            // Modifier nodes carry IDs of another range, so only class nodes are compared.
            if (shown_unticked(in.TreeView3, cls, kClassKind)) continue;
            add_entry(ListT1, get_class_name(tables, cls), cls);
        }
        // The classes are added with the multiple-choice class picture.
        add_entries(tree, n, ListT1, kClassKind, kMultipleChoiceClassIcon);
        set_bar(in, false, n);
    }
}

}  // namespace kestran
