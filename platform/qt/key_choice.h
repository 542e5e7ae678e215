#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;

namespace kestran {

// A tree or list whose entries are chosen by a click on them (a tree's node click, a list's
// click) is chosen from by the keyboard too: a key that moves the current entry (an arrow, Page
// Up or Down, Home, End, or the first letters of an entry's text) runs `choose`, the view's click
// handler, for the entry it moved to, so that the commands act on the entry the view highlights.
// `choose` answers whether it took the entry; when it did not (a question about unsaved edits
// answered Cancel), the entry current before the key is made current again, unless the handler
// made another one current itself. Moves made by the program, and those of the mouse, which the
// view's click handler answers, run nothing. The routine's filter hands the view those keys
// itself: a key filter of the window's on the view sees them only when it is put on after this
// call (Enter, Tab and Escape go their usual way).
void choose_on_keys(QAbstractItemView& view, std::function<bool(const QModelIndex&)> choose);

}  // namespace kestran
