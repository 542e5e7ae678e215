#include "kept_focus.h"

#include <QEvent>
#include <QWidget>

namespace kestran {

KeptFocus::KeptFocus(QWidget& window) : control_(window.window()->focusWidget()) {
    if (control_) control_->installEventFilter(this);
}

KeptFocus::~KeptFocus() {
    if (!control_) return;
    control_->removeEventFilter(this);
    if (taken_ && control_->isEnabled() && control_->isVisible() &&
        control_->window()->focusWidget() != control_)
        control_->setFocus(Qt::OtherFocusReason);
}

bool KeptFocus::eventFilter(QObject* watched, QEvent* event) {
    // A control disabled, or hidden, with its frame or alone, gives its focus up.
    if (watched == control_ && ((event->type() == QEvent::EnabledChange && !control_->isEnabled()) ||
                                event->type() == QEvent::Hide))
        taken_ = true;
    return false;
}

}  // namespace kestran
