#pragma once

#include <QLabel>
#include <QWidget>

#include "number_box_keys.h"

namespace kestran::test {

// The words the window of `widget` shows at a box for a key the box did not take (`say_at_box`),
// while it shows them; empty otherwise.
inline QString box_note(const QWidget& widget) {
    const auto* note = widget.window()->findChild<QLabel*>(QString::fromLatin1(kBoxNoteName),
                                                           Qt::FindDirectChildrenOnly);
    return note && note->isVisible() ? note->text() : QString();
}

}  // namespace kestran::test
