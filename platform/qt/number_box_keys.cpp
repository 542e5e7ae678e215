#include "number_box_keys.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>

#include "entered_number.h"

namespace kestran {

void say_at_box(QWidget* box, const QString& words, const QRect& place) {
    if (words.isEmpty()) return;
    // A tool tip would go with the key's own release; the note stays a few seconds, in the
    // window, under the place where the key was typed.
    QWidget* window = box->window();
    auto* note =
        window->findChild<QLabel*>(QString::fromLatin1(kBoxNoteName), Qt::FindDirectChildrenOnly);
    if (!note) {
        note = new QLabel(window);
        note->setObjectName(QString::fromLatin1(kBoxNoteName));
        note->setForegroundRole(QPalette::ToolTipText);
        note->setBackgroundRole(QPalette::ToolTipBase);
        note->setAutoFillBackground(true);
        note->setFrameShape(QFrame::Box);
        note->setMargin(2);
        note->setWordWrap(true);
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* timer = new QTimer(note);
        timer->setObjectName(QStringLiteral("hide"));
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, note, &QWidget::hide);
    }
    note->setText(words);
    note->setMaximumWidth(std::max(window->width(), 1));
    note->adjustSize();
    const QRect under = place.isEmpty() ? box->rect() : place;
    QPoint at = box->mapTo(window, under.bottomLeft());
    at.setX(std::clamp(at.x(), 0, std::max(window->width() - note->width(), 0)));
    if (at.y() + note->height() > window->height())
        at.setY(std::max(box->mapTo(window, under.topLeft()).y() - note->height(), 0));
    note->move(at);
    note->show();
    note->raise();
    note->findChild<QTimer*>(QStringLiteral("hide"))->start(kBoxNoteMilliseconds);
}

QChar typed_character(const QKeyEvent* key) {
    if (key->modifiers() & Qt::ControlModifier) return {};
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isPrint()) return {};
    return text[0];
}

bool number_box_refuses_key(QLineEdit* box, const QKeyEvent* key, QChar decimal_separator) {
    const QChar typed = typed_character(key);
    if (typed.isNull() || typed_key_accepted(typed, box->text(), decimal_separator)) return false;
    say_at_box(box, typed_key_refusal(typed, box->text(), decimal_separator));
    return true;
}

}  // namespace kestran
