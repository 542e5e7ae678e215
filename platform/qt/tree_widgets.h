#pragma once

#include <QIcon>
#include <QTreeWidget>
#include <functional>

#include "tree_model.h"

namespace kestran {

// Each item of a shown tree holds its node's index (Qt::UserRole) and Image (this role).
constexpr int kNodeImageRole = Qt::UserRole + 1;

// A window's tree shows its model whole with the widget's own signals held back; the model's
// selected node is the current item. A window refills its tree after every command: a model
// whose nodes (texts, images, places) are those shown leaves the items as the user left them,
// opened, closed and scrolled; other nodes are built anew, opened as their Expanded flags say,
// where the old ones were scrolled to (`ViewPlace`). `picture` gives each item the icon of its
// node's Image.
void show_tree(const TreeModel& model, QTreeWidget& view,
               const std::function<QIcon(int image)>& picture = {});

}  // namespace kestran
