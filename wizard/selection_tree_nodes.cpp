#include "selection_tree_nodes.h"

#include "text_routines.h"

namespace kestran {

int add_tree_node(TreeModel& tree, int parent, QChar kind, long long id, const QString& text,
                  int icon) {
    const QString key =
        QString::number(tree.Count() + 1) + QLatin1Char('-') + kind + QString::number(id);
    return tree.Add(parent, key, text, icon);
}

void restore_checks(TreeModel& tree, const ListModel& codes) {
    if (codes.ListCount() == 0) return;
    for (int i = 1; i <= tree.Count(); ++i) {
        const QString code = item_code(tree, i);
        for (int j = 0; j < codes.ListCount(); ++j) {
            if (codes.List(j) == code) {
                tree.node(i).Checked = true;
                break;
            }
        }
    }
}

void store_checks(const TreeModel& tree, ListModel& codes) {
    codes.Clear();
    for (int i = 1; i <= tree.Count(); ++i)
        if (tree.node(i).Checked) codes.AddItem(item_code(tree, i));
}

void tv_remote(TreeModel& tree, int mode) {
    for (int i = 1; i <= tree.Count(); ++i) {
        if (mode == 1) tree.node(i).Expanded = true;
        if (mode == 2) tree.node(i).Expanded = false;
    }
}

}  // namespace kestran
