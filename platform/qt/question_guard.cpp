#include "question_guard.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <vector>

#include "application_filter.h"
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

class QuestionGuard : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && !is_input(type)) return false;
        if (!is_widget(watched)) return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Show) {
            if (widget->isWindow() && is_question(*widget)) shown(*widget);
            return false;
        }
        if (!unread(*widget->window())) return false;
        // Taken, a shortcut's key runs no shortcut; its press then comes, and is dropped, too.
        event->accept();
        return true;
    }

  private:
    struct Waiting {
        QPointer<QWidget> question;
        qint64 still_since = 0;
    };

    void shown(QWidget& question) {
        std::erase_if(waiting_, [&question](const Waiting& w) {
            return !w.question || w.question == &question;
        });
        waiting_.push_back({&question, clock()()});
    }

    // Whether an input arriving now into `window` is dropped, as one into a question not read
    // yet; the wait then starts again. A question once read is no longer waited on.
    bool unread(QWidget& window) {
        const auto at = std::find_if(waiting_.begin(), waiting_.end(),
                                     [&window](const Waiting& w) { return w.question == &window; });
        if (at == waiting_.end()) return false;
        const qint64 now = clock()();
        if (now - at->still_since >= QApplication::doubleClickInterval()) {
            waiting_.erase(at);
            return false;
        }
        at->still_since = now;
        return true;
    }

    std::vector<Waiting> waiting_;
};

}  // namespace

void guard_questions() { install_application_filter_once<QuestionGuard>(kGuardName); }

void ask_as_question(QWidget& window) { window.setProperty(kQuestionMark, true); }

void set_question_clock(std::function<qint64()> clock_ms) {
    clock() = clock_ms ? std::move(clock_ms) : steady_ms;
}

}  // namespace kestran
