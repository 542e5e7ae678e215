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
            // either way it belongs where the key went down.
            hold.released_at = key.timestamp();
            if (hold.pressed_on != &widget) return false;
            return !key.isAutoRepeat() || takes_repeats(widget, key.key());
        }
        const bool repeat =
            key.isAutoRepeat() || (key.timestamp() != 0 && key.timestamp() == hold.released_at);
        if (!repeat) {
            hold.pressed_on = &widget;
            return true;
        }
        // Taken, a repeat runs no shortcut; its press then comes as a plain key.
        if (key.type() == QEvent::ShortcutOverride) return false;
        return hold.pressed_on == &widget && takes_repeats(widget, key.key());
    }

    QHash<int, Hold> holds_;
    Passing passing_;
};

}  // namespace

void keep_held_keys_where_pressed() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || app->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly))
        return;
    auto* guard = new HeldKeys(app);
    guard->setObjectName(QLatin1String(kGuardName));
    app->installEventFilter(guard);
}

}  // namespace kestran
