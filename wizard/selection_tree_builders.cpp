#include "selection_tree_builders.h"

#include "core_table_keys.h"
#include "one_field_lookups.h"
#include "predicates.h"
#include "selection_tree_nodes.h"

namespace kestran {

namespace {

const QString kParentId = QStringLiteral("Parent ID");
const QString kChildId = QStringLiteral("Child ID");
const QString kModId = QStringLiteral("Mod ID");

// A keyed table's row stored twice is one row: listed twice, its component or class would be
// calculated twice.
Recordset rows_where(Database& core, const QString& table, const QString& field, long long id) {
    return core.OpenRecordset(core_rows(table).where(Condition::eq(field, id)));
}

bool listed(const ListModel& list, long long id) {
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.ItemData(i) == id) return true;
    return false;
}

void add_entry(ListModel& list, const QString& text, long long id) {
    list.AddItem(text);
    list.setItemData(list.NewIndex(), static_cast<long>(id));
}

// Adds the sorted entries as nodes of one kind under `parent`.
void add_entries(TreeModel& tree, int parent, const ListModel& entries, QChar kind, int icon) {
    for (int i = 0; i < entries.ListCount(); ++i)
        add_tree_node(tree, parent, kind, entries.ItemData(i), entries.List(i), icon);
}

}  // namespace

void TreeEnts(const ProgramState& state, TreeModel& TreeView1) {
    TreeView1.Clear();
    ListModel ListT1(true);
    Database core = Database::open_for_reading(state.core_db_path);
    for (Recordset rs = core.OpenRecordset(
             Select(QStringLiteral("Typology"))
                 .where(Condition::eq(QStringLiteral("Level"), "Enterprise (EID)")));
         !rs.Eof(); rs.MoveNext())
        add_entry(ListT1, rs.text(QStringLiteral("Description")),
                  rs.whole(QStringLiteral("Level ID")));
    for (int i = 0; i < ListT1.ListCount(); ++i) {
        if (ent_has_children(state, ListT1.ItemData(i)) == 0) continue;
        add_tree_node(TreeView1, 0, kEnterpriseKind, ListT1.ItemData(i), ListT1.List(i),
                      kEnterpriseIcon);
    }
}

int TreeComps1(const ProgramState& state, WizardModels& models) {
    int enterprise_unavailable = 0;
    ListModel ListT1(true);
    TreeModel& tree = models.TreeView2;
    tree.Clear();
    Database core = Database::open_for_reading(state.core_db_path);
    const auto tables = state.core_lookup_tables();
    const TreeModel& enterprises = models.TreeView1;
    for (int i = 1; i <= enterprises.Count(); ++i) {
        if (!enterprises.node(i).Checked) continue;
        Recordset rs = rows_where(core, QStringLiteral("Enterprise Stucture"), kParentId,
                                  item_id(enterprises, i));
        if (rs.Eof()) {
            enterprise_unavailable = 1;
            continue;
        }
        for (; !rs.Eof(); rs.MoveNext()) {
            const long long child = rs.whole(kChildId);
            if (listed(ListT1, child)) continue;
            add_entry(ListT1, get_component_name(*tables, child), child);
        }
    }
    add_entries(tree, 0, ListT1, kComponentKind, kComponentIcon);
    TreeComps2(*tables, core, tree);
    restore_checks(tree, models.List3);
    return enterprise_unavailable;
}

void TreeComps2(const CoreLookupTables& tables, Database& core, TreeModel& TreeView2) {
    const int components = TreeView2.Count();
    for (int c = 1; c <= components; ++c) {
        ListModel ListT1(true);
        for (Recordset rs = rows_where(core, QStringLiteral("Component Structure"), kParentId,
                                       item_id(TreeView2, c));
             !rs.Eof(); rs.MoveNext()) {
            const long long child = rs.whole(kChildId);
            add_entry(ListT1, get_component_name(tables, child), child);
        }
        add_entries(TreeView2, c, ListT1, kSubComponentKind, kSubComponentIcon);
    }
}

void TreeMods(const ProgramState& state, WizardModels& models) {
    ListModel ListM1(true);
    TreeModel& tree = models.TreeView3;
    tree.Clear();
    Database core = Database::open_for_reading(state.core_db_path);
    const auto tables = state.core_lookup_tables();
    const TreeModel& components = models.TreeView2;
    for (int i = 1; i <= components.Count(); ++i) {
        if (!components.node(i).Checked || item_kind(components, i) != kSubComponentKind) continue;
        for (Recordset rs = rows_where(core, QStringLiteral("Comp-Mod"), QStringLiteral("Comp ID"),
                                       item_id(components, i));
             !rs.Eof(); rs.MoveNext()) {
            const long long mod = rs.whole(kModId);
            if (listed(ListM1, mod)) continue;
            if (rows_where(core, QStringLiteral("Modifier Classes"), kModId, mod).Eof()) continue;
            add_entry(ListM1, get_modifier_name(*tables, mod), mod);
        }
    }
    add_entries(tree, 0, ListM1, kModifierKind, kModifierIcon);
    for (int i = 1; i <= tree.Count(); ++i) tree.node(i).Checked = true;
    TreeModsClasses(state, *tables, core, tree);
    tv_remote(tree, 1);
    restore_checks(tree, models.List2);
    if (tree.Count() > 0) tree.setSelectedItem(1);
}

void TreeModsClasses(const ProgramState& state, const CoreLookupTables& tables, Database& core,
                     TreeModel& TreeView3) {
    const int modifiers = TreeView3.Count();
    for (int m = 1; m <= modifiers; ++m) {
        const long long mod = item_id(TreeView3, m);
        const int icon = get_mod_classes_type(state, mod) == 2 ? kSingleChoiceClassIcon
                                                               : kMultipleChoiceClassIcon;
        ListModel ListT1(true);
        for (Recordset rs = rows_where(core, QStringLiteral("Modifier Classes"), kModId, mod);
             !rs.Eof(); rs.MoveNext()) {
            const long long cls = rs.whole(QStringLiteral("Class ID"));
            add_entry(ListT1, get_class_name(tables, cls), cls);
        }
        add_entries(TreeView3, m, ListT1, kClassKind, icon);
    }
}

}  // namespace kestran
