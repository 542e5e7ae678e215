#include "tree_check_rules.h"

#include "core_table_keys.h"
#include "database.h"
#include "one_field_lookups.h"
#include "selection_tree_nodes.h"

namespace kestran {

namespace {

void uncheck_children(TreeModel& tree, int x) {
    for (int c = tree.first_child(x); c <= tree.last_child(x); ++c) tree.node(c).Checked = false;
}

Recordset component_structure(Database& core, long long parent_id) {
    return core.OpenRecordset(core_rows(QStringLiteral("Component Structure"))
                                  .where(Condition::eq(QStringLiteral("Parent ID"), parent_id)));
}

}  // namespace

TreeCheckRules::TreeCheckRules(const ProgramState& state, WizardModels models, WizardFlags& flags)
    : state_(state), models_(models), flags_(flags) {}

void TreeCheckRules::NodeCheck(TreeModel& tree, int x) {
    flags_.pending_run_kind = 2;
    flags_.unsaved_changes = 1;
    if (&tree == &models_.TreeView2) component_rule(x);
    if (&tree == &models_.TreeView3) modifier_rule(x);
}

void TreeCheckRules::NodeClick(TreeModel& tree, int x) {
    if (last_tree_key_ >= kArrowLeft && last_tree_key_ <= kArrowDown) return;
    tree.node(x).Checked = !tree.node(x).Checked;
    NodeCheck(tree, x);
}

void TreeCheckRules::KeyDown(TreeModel& tree, int key_code) {
    if (&tree == &models_.TreeView3) recheck(tree);
    last_tree_key_ = key_code;
}

void TreeCheckRules::MouseDown(TreeModel&) { last_tree_key_ = 0; }

void TreeCheckRules::MouseUp(TreeModel& tree) {
    if (&tree == &models_.TreeView2 || &tree == &models_.TreeView3) recheck(tree);
}

void TreeCheckRules::tree_rebuilt(const TreeModel& tree) {
    if (recheck_tree_ == &tree) {
        recheck_tree_ = nullptr;
        recheck_node_ = 0;
    }
}

void TreeCheckRules::component_rule(int x) {
    TreeModel& tree = models_.TreeView2;
    recheck_tree_ = nullptr;
    tree.node(x).Expanded = true;
    const TreeModel::Node& node = tree.node(x);
    if (!node.children.empty()) {
        Database core = Database::open_for_reading(state_.core_db_path);
        if (node.Checked)
            autocheck(core, x);
        else
            uncheck_children(tree, x);
        tree.setSelectedItem(x);
        return;
    }
    const int parent = node.Parent;
    if (parent != 0) {
        Database core = Database::open_for_reading(state_.core_db_path);
        for (Recordset rs = component_structure(core, item_id(tree, parent)); !rs.Eof();
             rs.MoveNext()) {
            if (rs.whole(QStringLiteral("Child ID")) == item_id(tree, x) &&
                rs.whole(QStringLiteral("Autocheck")) == 1) {
                remember(tree, x);
                break;
            }
        }
        if (node.Checked) {
            tree.node(parent).Checked = true;
            autocheck(core, parent);
            return;
        }
    }
    tree.setSelectedItem(x);
}

void TreeCheckRules::autocheck(Database& core, int p) {
    TreeModel& tree = models_.TreeView2;
    for (Recordset rs = component_structure(core, item_id(tree, p)); !rs.Eof(); rs.MoveNext()) {
        if (rs.whole(QStringLiteral("Autocheck")) != 1) continue;
        const long long child = rs.whole(QStringLiteral("Child ID"));
        for (int c = tree.first_child(p); c <= tree.last_child(p); ++c)
            if (item_id(tree, c) == child) tree.node(c).Checked = true;
    }
}

void TreeCheckRules::modifier_rule(int x) {
    TreeModel& tree = models_.TreeView3;
    recheck_tree_ = nullptr;
    if (item_kind(tree, x) == kModifierKind) {
        remember(tree, x);
        return;
    }
    const long long modifier =
        get_class_modifier_id(*state_.core_lookup_tables(), item_id(tree, x));
    if (get_modifier_classes_type(state_, modifier) != 2) return;
    const int parent = tree.node(x).Parent;
    if (parent != 0) uncheck_children(tree, parent);
    tree.node(x).Checked = true;
}

void TreeCheckRules::remember(const TreeModel& tree, int x) {
    recheck_tree_ = &tree;
    recheck_node_ = x;
}

void TreeCheckRules::recheck(TreeModel& tree) {
    if (recheck_tree_ != &tree || recheck_node_ < 1 || recheck_node_ > tree.Count()) return;
    tree.node(recheck_node_).Checked = true;
}

}  // namespace kestran
