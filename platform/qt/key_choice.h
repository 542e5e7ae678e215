#pragma once

#include <QModelIndex>
#include <functional>

class QAbstractItemView;
class QComboBox;

namespace kestran {

// A tree or list whose entries are chosen by a click on them (a tree's node click, a list's
// click) is chosen from by the keyboard too, so that the commands act on the entry the view
// highlights: `choose`, the view's click handler, runs for the entry the keys moved to.
// - A key that moves the current entry (an arrow, Page Up or Down, Home, End) chooses at once.
// - Letters typed find an entry by its first letters, as desktop lists do, and the word chooses
//   once: the entry it reached, when the typing pauses for the desktop's keyboard search interval
//   (`QApplication::keyboardInputInterval()`) after the release of its last key; a held letter
//   after its real release. A question the choice asks so comes after the word, and no letter of
//   it is an answer. Enter and Tab before the pause choose the word's entry first; Escape, or the
//   focus going to another control, puts the highlight back on the entry chosen before the word;
//   a press on an entry ends the word, the mouse choosing. A space inside a word is one of its
//   letters, never a tick of an entry's box.
// `choose` answers whether it took the entry; when it did not (a question about unsaved edits
// answered Cancel), the entry current before the key or the word is made current again, unless
// the handler made another one current itself. Moves made by the program, and those of the
// mouse, which the view's click handler answers, run nothing. The routine's filter hands the view
// those keys itself: a key filter of the window's on the view sees them only when it is put on
// after this call (Enter, Tab and Escape go their usual way).
void choose_on_keys(QAbstractItemView& view, std::function<bool(const QModelIndex&)> choose);

// A closed drop-down box whose choice acts (its activation) chooses the same way: `choose` runs
// for the entry the mouse or the wheel chose at once, for the entry a moving key reached at once,
// and for the entry a typed word reached once the typing pauses. It takes the place of a
// connection to the box's `activated`.
void choose_on_keys(QComboBox& box, std::function<void(int)> choose);

}  // namespace kestran
