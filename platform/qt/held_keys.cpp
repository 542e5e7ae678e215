#include "held_keys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

#include "application_filter.h"
#include "typed_letter.h"
#include "widget_kind.h"

namespace kestran {

namespace {

constexpr const char* kGuardName = "kestran_held_keys";

bool presses_buttons(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter ||
           key == Qt::Key_Select;
}

bool types_line_breaks(const QWidget& widget) {
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(&widget)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(&widget)) return !box->isReadOnly();
    return false;
}

bool types_spaces(const QWidget& widget) {
    if (const auto* box = qobject_cast<const QLineEdit*>(&widget)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) return box->isEditable();
    return types_line_breaks(widget);
}

// Whether `widget`, where `key` went down, takes the key's repeats.
bool takes_repeats(const QWidget& widget, int key) {
    if (qobject_cast<const QAbstractButton*>(&widget)) return false;
    if (key == Qt::Key_Space) return types_spaces(widget);
    if (presses_buttons(key)) return types_line_breaks(widget);
    return true;
}

bool with_command_modifiers(const QKeyEvent& key) {
    return key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
}

bool moves_focus(const QKeyEvent& key) {
    return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
}

// A key that moves the focus or a place in a control, and presses nothing.
bool moves(const QKeyEvent& key) {
    if (with_command_modifiers(key)) return false;
    switch (key.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            return true;
        default:
            return false;
    }
}

// A key that erases or types in a box. Space is left out: it presses the button it lands on.
bool edits(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete)
        return !with_command_modifiers(key);
    return key.key() != Qt::Key_Space && types_a_letter(key);
}

// The control that opened the popup window `window` (a completion list hands its focus to its
// box, a combo box's list is the combo box's child), if it is one.
QWidget* opener(const QWidget& window) {
    if (window.windowType() != Qt::Popup) return nullptr;
    return window.parentWidget() ? window.parentWidget() : window.focusProxy();
}

// The window `widget` is part of: its own, or for a popup the window of the control that opened
// it.
QWidget* owner_window(QWidget& widget) {
    QWidget* window = widget.window();
    for (int depth = 0; depth < 8; ++depth) {
        QWidget* by = opener(*window);
        if (!by || by->window() == window) break;
        window = by->window();
    }
    return window;
}

// Whether `widget` is a box that types, or a popup such a box opened, which hands it its keys.
bool in_a_box(const QWidget& widget) {
    if (types_spaces(widget)) return true;
    const QWidget* by = opener(*widget.window());
    return by && types_spaces(*by);
}

class HeldKeys : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease &&
            type != QEvent::ShortcutOverride)
            return false;
        // A window system's key comes to the window first, which hands it to its focus widget.
        if (!is_widget(watched)) return false;
        auto* widget = static_cast<QWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // A key that a widget leaves goes on to its parents: judged once, where it landed.
        if (passing_on(*key, *widget)) return false;
        if (reaches(*key, *widget)) {
            passing_ = {key, type, key->key(), key->timestamp(), key->isAutoRepeat(),
                        widget->isWindow() ? nullptr : widget->parentWidget()};
            return false;
        }
        passing_ = {};
        key->accept();
        return true;
    }

  private:
    struct Hold {
        QPointer<QWidget> pressed_on;
        // Where the repeats of a key that moves or edits may go: the window the key went down
        // in, with its popups. Null when they reach only `pressed_on`.
        QPointer<QWidget> followed;
        quint64 released_at = 0;
    };

    // The event last let through, and the parent it goes to next if its widget leaves it.
    struct Passing {
        const QKeyEvent* event = nullptr;
        QEvent::Type type = QEvent::None;
        int key = 0;
        quint64 time = 0;
        bool repeat = false;
        QPointer<QWidget> next;
    };

    bool passing_on(const QKeyEvent& key, QWidget& widget) {
        if (&key != passing_.event || key.type() != passing_.type || key.key() != passing_.key ||
            key.timestamp() != passing_.time || key.isAutoRepeat() != passing_.repeat ||
            passing_.next != &widget)
            return false;
        passing_.next = widget.isWindow() ? nullptr : widget.parentWidget();
        return true;
    }

    // Whether `key`, arriving at `widget`, reaches it.
    bool reaches(const QKeyEvent& key, QWidget& widget) {
        Hold& hold = holds_[key.key()];
        if (key.type() == QEvent::KeyRelease) {
            // A repeat's release cannot be told from the key's end until the next press comes;
            // either way it belongs where the key went down, or where its repeats go.
            hold.released_at = key.timestamp();
            if (hold.pressed_on == &widget && !key.isAutoRepeat()) return true;
            return takes_repeat(hold, key, widget);
        }
        const bool repeat =
            key.isAutoRepeat() || (key.timestamp() != 0 && key.timestamp() == hold.released_at);
        if (!repeat) {
            hold.pressed_on = &widget;
            hold.followed =
                moves(key) || (edits(key) && in_a_box(widget)) ? owner_window(widget) : nullptr;
            return true;
        }
        // Taken, a repeat runs no shortcut; its press then comes as a plain key.
        if (key.type() == QEvent::ShortcutOverride) return false;
        return takes_repeat(hold, key, widget);
    }

    // Whether a repeat of `key` reaches `widget`. A key that presses nothing follows the focus
    // and the popups of the window it went down in, never a button but for Tab, which only
    // leaves it; one that edits a box goes on only into boxes. Any other key's repeats reach
    // the control it went down on alone.
    static bool takes_repeat(const Hold& hold, const QKeyEvent& key, QWidget& widget) {
        if (!hold.followed || !(moves(key) || edits(key)))
            return hold.pressed_on == &widget && takes_repeats(widget, key.key());
        if (owner_window(widget) != hold.followed) return false;
        if (moves(key)) return moves_focus(key) || !qobject_cast<const QAbstractButton*>(&widget);
        return in_a_box(widget);
    }

    QHash<int, Hold> holds_;
    Passing passing_;
};

}  // namespace

void keep_held_keys_where_pressed() { install_application_filter_once<HeldKeys>(kGuardName); }

}  // namespace kestran
