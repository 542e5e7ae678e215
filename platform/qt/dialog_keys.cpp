#include "dialog_keys.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace kestran {

namespace {

// A push button that is no auto-default one ignores Enter even while it has the focus, and a
// tool button never takes it: this gives them the key as an auto-default button takes it.
class EnterPressesButton : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        key->accept();
        // Held down, the key presses once, as Space does.
        if (!key->isAutoRepeat()) static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

}  // namespace

void keep_enter_in_boxes(QDialog& dialog) {
    auto* enter = new EnterPressesButton(&dialog);
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        auto* push = qobject_cast<QPushButton*>(button);
        if (!push && !qobject_cast<QToolButton*>(button)) continue;
        if (push) {
            push->setAutoDefault(false);
            push->setDefault(false);
        }
        button->installEventFilter(enter);
    }
}

}  // namespace kestran
