#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace kestran {

// Runs `act` once on the entry under the pointer of each left-button double-click on `view`, when
// the button is released; an entry that is not the current one is first made current as a click
// makes it. The entry is taken from where the pointer is, not from the click before, so a list or
// grid that the first click rebuilds still acts on the first double-click. A double-click beside
// every entry, or on one that is disabled, acts on nothing.
void on_double_click(QAbstractItemView& view, std::function<void(const QModelIndex&)> act);

// The same, starting the edit of the double-clicked cell where its model lets it be edited; the
// view's own double-click trigger is left off.
void edit_on_double_click(QAbstractItemView& view);

}  // namespace kestran
