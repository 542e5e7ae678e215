/*
 * Moves keyboard focus to the form's child whose object name the logic gives; an empty or unknown
 * name leaves focus unchanged.
 */
#include "model_widgets.h"

namespace kestran {

void focus_control(QWidget& form, const QString& name) {
    if (name.isEmpty()) return;
    if (auto* control = form.findChild<QWidget*>(name)) control->setFocus();
}

}  // namespace kestran
