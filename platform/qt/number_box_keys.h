#pragma once

#include <QChar>
#include <QRect>
#include <QString>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace kestran {

// Says `words` at `box`, just under `place` (the whole box when empty): where a key was typed
// that the box does not take, without a window to close at every key. The note is a label of the
// box's window named `kBoxNoteName`, shown for `kBoxNoteMilliseconds`.
inline constexpr const char* kBoxNoteName = "refused_key_note";
inline constexpr int kBoxNoteMilliseconds = 6000;
void say_at_box(QWidget* box, const QString& words, const QRect& place = QRect());

// Whether a key typed into `box`, a line edit for an unsigned figure, goes no further: a character
// other than a digit, or the decimal mark while the box holds one (`typed_key_accepted`). Such a
// key is said at the box in words (`typed_key_refusal`). A shortcut (Ctrl+A, Ctrl+V) and a key
// without a character pass, for the box to handle as any box does.
bool number_box_refuses_key(QLineEdit* box, const QKeyEvent* key, QChar decimal_separator);

// The character a key event types for a box's key filter: null for a shortcut (Ctrl held) or a
// key that types none, which the box handles as any box does.
QChar typed_character(const QKeyEvent* key);

}  // namespace kestran
