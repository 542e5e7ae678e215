#pragma once

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace kestran::test {

// Every node of the tree in the order it lists them, each branch opened first so that a click
// can reach any of them.
inline std::vector<QTreeWidgetItem*> opened_nodes(QTreeWidget& tree) {
    tree.expandAll();
    std::vector<QTreeWidgetItem*> nodes;
    for (QTreeWidgetItemIterator it(&tree); *it; ++it) nodes.push_back(*it);
    return nodes;
}

}  // namespace kestran::test
