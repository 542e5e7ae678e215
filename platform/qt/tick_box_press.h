#pragma once

#include <QPoint>

class QAbstractItemView;

namespace kestran {

// Whether `pos` (in the view's viewport) lies on the tick box of the entry there.
bool on_tick_box(const QAbstractItemView& view, const QPoint& pos);

// A press on an entry's tick box makes that entry current, as a press on its text does, so that
// Space and the commands then act on the entry the user ticked. Qt's views leave the current
// entry where it was when the press lands on the box. Every list shown with tick boxes
// (`show_list`) has it; a second call does nothing.
void current_on_tick_box_press(QAbstractItemView& view);

}  // namespace kestran
