#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include "list_model.h"
#include "tree_model.h"

namespace kestran {

// The editors' widgets show their models: each refill copies the model whole with the widget's
// own signals held back, in the model's order (no widget sorts itself).

// `tick_boxes`: each entry carries a tick box showing the entry's Selected flag.
void show_list_model(const ListModel& model, QListWidget& view, bool tick_boxes = false);
void show_combo_model(const ListModel& model, QComboBox& view);
// Nodes keep their expanded state; the model's selected node is the current item, whose data
// (Qt::UserRole) is the node's index.
void show_tree_model(const TreeModel& model, QTreeWidget& view);
// The ticks a user set, into the model's Selected flags.
void take_ticks(const QListWidget& view, ListModel& model);
// Puts the focus into the form's control of that object name, when it has one.
void focus_control(QWidget& form, const QString& name);

}  // namespace kestran
