#include "dialog_keys.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

#include "screen_tab_order.h"

namespace kestran {

namespace {

bool is_enter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A push button that is no auto-default one ignores Enter even while it has the focus, and a
// tool button never takes it: this gives them the key as Qt's buttons take Space. The press only
// shows the button down; the release presses it, so a command that asks a question opens it
// once the key is up. A release whose press this button did not have (the key went down in a
// box, or in a question that has since closed) presses nothing, nor does one after the focus
// left the button, which lets it up. A held key's repeats never come here
// (`keep_held_keys_where_pressed`), so Enter presses the button once however long it is held.
class EnterPressesButton : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!is_enter(key)) return false;
        key->accept();
        auto* button = static_cast<QAbstractButton*>(watched);
        if (event->type() == QEvent::KeyPress) {
            pressed_ = button;
            button->setDown(true);
        } else if (pressed_ == button) {
            pressed_ = nullptr;
            if (button->isDown()) button->click();
        }
        return true;
    }

  private:
    QPointer<QAbstractButton> pressed_;
};

// Tab with Ctrl or Alt is no focus key, and a multi-line box would type it as a character.
class NoTabTyped : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab ||
                         key->text().contains(u'\t');
        return tab && (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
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
    let_tab_leave_boxes(dialog);
    follow_screen_with_tab(dialog);
}

void let_tab_leave_boxes(QWidget& window) {
    // A grid's own Tab moves its current cell and never reaches the control after it.
    for (QAbstractItemView* view : window.findChildren<QAbstractItemView*>())
        view->setTabKeyNavigation(false);
    auto* no_tab = new NoTabTyped(&window);
    for (QTextEdit* box : window.findChildren<QTextEdit*>()) {
        box->setTabChangesFocus(true);
        box->installEventFilter(no_tab);
    }
    for (QPlainTextEdit* box : window.findChildren<QPlainTextEdit*>()) {
        box->setTabChangesFocus(true);
        box->installEventFilter(no_tab);
    }
}

}  // namespace kestran
