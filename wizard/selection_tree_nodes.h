#pragma once

#include <QChar>
#include <QString>

#include "list_model.h"
#include "selection_node_codes.h"
#include "tree_model.h"

namespace kestran {

// Icons of the shared image list.
enum TreeIcon {
    kEnterpriseIcon = 1,
    kComponentIcon = 2,
    kSubComponentIcon = 3,
    kModifierIcon = 4,
    kMultipleChoiceClassIcon = 5,
    kSingleChoiceClassIcon = 6,
};

// Adds a node keyed "index-KindID", unchecked and collapsed, and returns its index.
int add_tree_node(TreeModel& tree, int parent, QChar kind, long long id, const QString& text,
                  int icon);

// Ticks every node whose item code one of the list's entries equals; unticks nothing.
void restore_checks(TreeModel& tree, const ListModel& codes);

// Fills `codes` with the item codes of the ticked nodes, in index order.
void store_checks(const TreeModel& tree, ListModel& codes);

// Expand All (mode 1) or Collapse All (mode 2).
void tv_remote(TreeModel& tree, int mode);

}  // namespace kestran
