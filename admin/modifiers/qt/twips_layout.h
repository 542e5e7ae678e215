#pragma once

#include <QString>

class QAbstractButton;
class QWidget;

namespace kestran {

// The editor's forms are laid out at fixed places given in twips, as the administration forms
// always were; nothing moves when the window changes size.

// Pixels for a length in twips.
int twips(int length);
// Places a widget at a rectangle given in twips.
void place(QWidget& widget, int left, int top, int width, int height);
// Gives a button its caption broken over lines where it is wider than the button, as the
// classic buttons wrapped theirs.
void set_wrapped_caption(QAbstractButton& button, const QString& caption);

}  // namespace kestran
