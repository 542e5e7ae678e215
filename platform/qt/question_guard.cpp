#include "question_guard.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QInputEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <vector>

#include "application_filter.h"
#include "question_wait.h"
#include "widget_kind.h"

namespace kestran {

namespace {

constexpr const char* kGuardName = "kestran_question_guard";
constexpr const char* kQuestionMark = "kestran_question";

qint64 steady_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::function<qint64()>& clock() {
    static std::function<qint64()> now = steady_ms;
    return now;
}

InputClock& input_clock() {
    static InputClock measured;
    return measured;
}

// Named by class, so that the print dialogs need not be linked in to be known.
bool is_question(const QWidget& window) {
    static const char* const kinds[] = {"QMessageBox",  "QInputDialog",         "QFileDialog",
                                        "QColorDialog", "QAbstractPrintDialog", "QPageSetupDialog"};
    if (window.property(kQuestionMark).toBool()) return true;
    return std::any_of(std::begin(kinds), std::end(kinds),
                       [&window](const char* kind) { return window.inherits(kind); });
}

bool is_input(QEvent::Type type) {
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
    }
}

// The inputs whose stamps measure the window system's clock: every key and mouse event.
bool is_stamped(QEvent::Type type) {
    return type == QEvent::MouseMove || type == QEvent::Wheel ||
           (is_input(type) && type != QEvent::InputMethod);
}

// The window `widget` belongs to: a popup's (a combo box's list, a context menu, a box's
// completions) is the one of the control it opened from.
QWidget* owner_window(QWidget& widget) {
    QWidget* window = widget.window();
    while (window->windowType() == Qt::Popup) {
        QWidget* from = window->parentWidget() ? window->parentWidget() : window->focusProxy();
        if (!from || from->window() == window) break;
        window = from->window();
    }
    return window;
}

bool is_text_box(const QWidget& widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(&widget)) return combo->isEditable();
    if (const auto* text = qobject_cast<const QTextEdit*>(&widget)) return !text->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(&widget))
        return !plain->isReadOnly();
    return false;
}

// Whether a key handed to `receiver` was typed into a text box: a key its control leaves goes on
// to the control's parents, and the completions of a box hand theirs to the box.
bool typed_into_text_box(const QWidget& receiver) {
    const QWidget* focus = QApplication::focusWidget();
    const QWidget* into = focus && receiver.isAncestorOf(focus) ? focus : &receiver;
    if (into->windowType() == Qt::Popup && into->focusProxy()) into = into->focusProxy();
    return is_text_box(*into);
}

// Whether a click on `receiver` is one in a text box (a multi-line box takes it on its page).
bool clicked_into_text_box(const QWidget& receiver) {
    if (is_text_box(receiver)) return true;
    const auto* area = qobject_cast<const QAbstractScrollArea*>(receiver.parentWidget());
    return area && area->viewport() == &receiver && is_text_box(*area);
}

class QuestionGuard : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (is_stamped(type))
            input_clock().handled(static_cast<QInputEvent*>(event)->timestamp(), clock()());
        if (type == QEvent::Expose) {
            if (watched->isWindowType()) exposed(*static_cast<QWindow*>(watched));
            return false;
        }
        if (type != QEvent::Show && type != QEvent::Paint && !is_input(type)) return false;
        if (!is_widget(watched)) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Show) {
            if (widget->isWindow() && is_question(*widget)) shown(*widget);
            return false;
        }
        if (type == QEvent::Paint) {
            painted(*widget);
            return false;
        }
        Waiting* waiting = find(owner_window(*widget));
        if (!waiting || taken(*waiting, *widget, *event)) return false;
        // Taken, a shortcut's key runs no shortcut; its press then comes, and is dropped, too.
        event->accept();
        return true;
    }

    bool all_on_screen() const {
        return std::all_of(waiting_.begin(), waiting_.end(), [](const Waiting& w) {
            return !w.question || !w.question->isVisible() || w.wait.is_on_screen();
        });
    }

  private:
    struct Waiting {
        QPointer<QWidget> question;
        QuestionWait wait;
        bool exposed = false;
        bool painted = false;
        // The keys and buttons pressed in it and taken: their releases go with them.
        std::vector<int> keys_down;
        Qt::MouseButtons buttons_down;
    };

    Waiting* find(const QWidget* window) {
        const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                     [window](const Waiting& w) { return w.question == window; });
        return at == waiting_.end() ? nullptr : &*at;
    }

    void shown(QWidget& question) {
        std::erase_if(waiting_, [&question](const Waiting& w) {
            return !w.question || w.question == &question;
        });
        waiting_.emplace_back().question = &question;
    }

    // A window is drawn as its exposure is handled, or soon after; it is on the screen once it
    // has been both exposed and drawn. Mapped again, it shows what it drew.
    void exposed(QWindow& window) {
        for (Waiting& w : waiting_) {
            if (!w.question || w.question->windowHandle() != &window) continue;
            w.exposed = window.isExposed();
            if (!w.exposed)
                w.wait.off_screen();
            else if (!w.wait.is_on_screen())
                note_on_screen_after(w);
        }
    }

    void painted(QWidget& widget) {
        for (Waiting& w : waiting_) {
            if (!w.exposed || w.painted || !w.question || widget.window() != w.question) continue;
            w.painted = true;
            note_on_screen_after(w);
        }
    }

    // Once the event under way (the exposure, or the paint) has been handled, and with it the
    // drawing sent to the screen.
    void note_on_screen_after(const Waiting& w) {
        QMetaObject::invokeMethod(
            this,
            [this, question = w.question] {
                Waiting* now = find(question);
                if (now && now->exposed && now->painted && !now->wait.is_on_screen())
                    now->wait.on_screen(clock()());
            },
            Qt::QueuedConnection);
    }

    // Whether `event`, an input handed to `receiver` in the question `w` waits on, is taken.
    bool taken(Waiting& w, const QWidget& receiver, QEvent& event) {
        const QEvent::Type type = event.type();
        const qint64 now = clock()();
        if (type == QEvent::InputMethod) {
            if (typed_into_text_box(receiver)) return true;
            w.wait.drop(input_clock().given_at(0, now));
            return false;
        }
        const auto& input = static_cast<const QInputEvent&>(event);
        const qint64 at = input_clock().given_at(input.timestamp(), now);
        const qint64 wait_ms = QApplication::doubleClickInterval();
        switch (type) {
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride: {
                const auto& key = static_cast<const QKeyEvent&>(event);
                const QuestionInput kind = question_key(key.key(), key.modifiers(), key.text(),
                                                        typed_into_text_box(receiver));
                bool take = kind == QuestionInput::Passes;
                if (kind == QuestionInput::Dropped) w.wait.drop(at);
                if (kind == QuestionInput::Waits) take = w.wait.takes(at, wait_ms);
                if (take && type == QEvent::KeyPress &&
                    std::find(w.keys_down.begin(), w.keys_down.end(), key.key()) ==
                        w.keys_down.end())
                    w.keys_down.push_back(key.key());
                return take;
            }
            case QEvent::KeyRelease: {
                const auto& key = static_cast<const QKeyEvent&>(event);
                if (question_key(key.key(), key.modifiers(), key.text(), false) ==
                    QuestionInput::Passes)
                    return true;
                return std::erase(w.keys_down, key.key()) > 0;
            }
            case QEvent::MouseButtonRelease: {
                const Qt::MouseButton button = static_cast<const QMouseEvent&>(event).button();
                const bool down = w.buttons_down.testFlag(button);
                w.buttons_down.setFlag(button, false);
                return down;
            }
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick: {
                const bool take =
                    clicked_into_text_box(receiver) || w.wait.takes(at, wait_ms);
                if (take) w.buttons_down |= static_cast<const QMouseEvent&>(event).button();
                return take;
            }
            default:  // a context menu
                return clicked_into_text_box(receiver) || w.wait.takes(at, wait_ms);
        }
    }

    std::vector<Waiting> waiting_;
};

QuestionGuard* guard() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    return static_cast<QuestionGuard*>(
        app->findChild<QObject*>(QLatin1String(kGuardName), Qt::FindDirectChildrenOnly));
}

}  // namespace

void guard_questions() { install_application_filter_once<QuestionGuard>(kGuardName); }

void ask_as_question(QWidget& window) { window.setProperty(kQuestionMark, true); }

void set_question_clock(std::function<qint64()> clock_ms) {
    clock() = clock_ms ? std::move(clock_ms) : steady_ms;
    input_clock() = InputClock();
}

bool questions_on_screen() {
    const QuestionGuard* installed = guard();
    return !installed || installed->all_on_screen();
}

}  // namespace kestran
