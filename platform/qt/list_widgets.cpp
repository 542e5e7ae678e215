#include "list_widgets.h"

#include <QSignalBlocker>

#include "tick_box_press.h"
#include "view_place.h"

namespace kestran {

namespace {

// Whether `texts` (the view's entries, as `text_of` reads them) are the model's, in its order.
template <typename TextOf>
bool shows_entries(const ListModel& model, int count, TextOf text_of) {
    if (count != model.ListCount()) return false;
    for (int i = 0; i < count; ++i)
        if (text_of(i) != model.List(i)) return false;
    return true;
}

}  // namespace

void show_list(const ListModel& model, QComboBox& view) {
    const QSignalBlocker blocker(&view);
    if (!shows_entries(model, view.count(), [&view](int i) { return view.itemText(i); })) {
        view.clear();
        for (int i = 0; i < model.ListCount(); ++i) view.addItem(model.List(i));
    }
    if (view.currentIndex() != model.ListIndex()) view.setCurrentIndex(model.ListIndex());
}

void show_list(const ListModel& model, QListWidget& view, bool tick_boxes) {
    const QSignalBlocker blocker(&view);
    // The same entries stay as they are, so the view keeps its scrolling; others are built anew
    // where the old ones were scrolled to.
    if (shows_entries(model, view.count(), [&view](int i) { return view.item(i)->text(); })) {
        if (view.currentRow() != model.ListIndex()) view.setCurrentRow(model.ListIndex());
    } else {
        const ViewPlace place(view);
        view.clear();
        for (int i = 0; i < model.ListCount(); ++i) {
            auto* item = new QListWidgetItem(model.List(i), &view);
            if (!tick_boxes) continue;
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // A box shows only once the item holds a state.
            item->setCheckState(Qt::Unchecked);
        }
        view.setCurrentRow(model.ListIndex());
        place.put_back(view);
    }
    if (!tick_boxes) return;
    current_on_tick_box_press(view);
    for (int i = 0; i < model.ListCount(); ++i) {
        const Qt::CheckState tick = model.Selected(i) ? Qt::Checked : Qt::Unchecked;
        if (view.item(i)->checkState() != tick) view.item(i)->setCheckState(tick);
    }
}

void take_ticks(const QListWidget& view, ListModel& model) {
    for (int i = 0; i < view.count() && i < model.ListCount(); ++i)
        model.setSelected(i, view.item(i)->checkState() == Qt::Checked);
}

}  // namespace kestran
