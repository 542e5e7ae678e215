#pragma once

class QKeyEvent;

namespace kestran {

// Whether `key` types a character (a letter, a figure, a sign or a space), as a box or a view's
// search takes it: a printable text, with neither Ctrl nor Alt held.
bool types_a_letter(const QKeyEvent& key);

}  // namespace kestran
