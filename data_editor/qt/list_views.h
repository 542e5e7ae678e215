#pragma once

#include <QComboBox>
#include <QListWidget>

#include "list_model.h"

namespace kestran {

// The editor windows' lists show their models whole, in the model's order, with the widget's
// own signals held back; a checkable list shows each entry's Selected flag as its tick.
void show_list(const ListModel& model, QComboBox& view);
void show_list(const ListModel& model, QListWidget& view, bool checkable = false);

}  // namespace kestran
