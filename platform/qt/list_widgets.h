#pragma once

#include <QComboBox>
#include <QListWidget>

#include "list_model.h"

namespace kestran {

// A window's lists show their models whole, in the model's order (no widget sorts itself), with
// the widget's own signals held back, so a refill is never taken for a user's choice. With
// `tick_boxes`, each entry carries a tick box showing its Selected flag. A window refills its
// lists after every command: a list whose entries are those shown keeps its items and its
// scrolling, and moves only to a current entry the command chose; other entries are built anew
// where the old ones were scrolled to (`ViewPlace`).
void show_list(const ListModel& model, QComboBox& view);
void show_list(const ListModel& model, QListWidget& view, bool tick_boxes = false);

// The ticks a user set, into the model's Selected flags.
void take_ticks(const QListWidget& view, ListModel& model);

}  // namespace kestran
