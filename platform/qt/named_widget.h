#pragma once

#include <QString>

namespace kestran {

// Gives a widget (or action) the control name the program and its tests find it by, as it is
// created: `auto* save = named(new QPushButton(this), "Command1");`.
template <typename W>
W* named(W* widget, const char* name) {
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

}  // namespace kestran
