#pragma once

#include <QWidget>

#include "list_widgets.h"

namespace kestran {

// Puts the focus into the form's control of that object name, when it has one.
void focus_control(QWidget& form, const QString& name);

}  // namespace kestran
