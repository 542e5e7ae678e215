#include "question_wait.h"

#include <algorithm>

namespace kestran {

namespace {

// The measure of the clocks' offset rises by a millisecond in this many.
constexpr qint64 kGapRise = 10000;
// A gap larger than the one measured by this much is a window system's clock begun again.
constexpr qint64 kClockRestart = qint64(1) << 31;

bool is_modifier(int key) {
    switch (key) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
            return true;
        default:
            return false;
    }
}

}  // namespace

QuestionInput question_key(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                           bool into_text_box) {
    if (is_modifier(key)) return QuestionInput::Passes;
    // The keys that answer a dialog wherever they are typed: its default button, its Cancel, and
    // a button's letter with Alt, which a text box leaves to the dialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
        (modifiers & Qt::AltModifier))
        return QuestionInput::Waits;
    if (into_text_box) return QuestionInput::Passes;
    // Shift makes a capital, which a message box takes for its button's letter as well.
    const bool plain = !(modifiers & (Qt::ControlModifier | Qt::MetaModifier));
    if (plain && !text.isEmpty() && text.front().isPrint() && !text.front().isSpace())
        return QuestionInput::Dropped;
    return QuestionInput::Waits;
}

std::optional<qint64> InputClock::gap(qint64 now) const {
    if (!least_gap_) return std::nullopt;
    return *least_gap_ + std::max<qint64>(0, now - least_gap_at_) / kGapRise;
}

void InputClock::handled(quint64 stamp, qint64 now) {
    if (stamp == 0) return;
    const qint64 seen = now - static_cast<qint64>(stamp);
    const std::optional<qint64> measured = gap(now);
    if (measured && seen >= *measured && seen - *measured <= kClockRestart) return;
    least_gap_ = seen;
    least_gap_at_ = now;
}

qint64 InputClock::given_at(quint64 stamp, qint64 now) const {
    const std::optional<qint64> measured = gap(now);
    if (stamp == 0 || !measured) return now;
    return static_cast<qint64>(stamp) + *measured;
}

void QuestionWait::on_screen(qint64 now) { on_screen_ = now; }

void QuestionWait::off_screen() { on_screen_.reset(); }

bool QuestionWait::takes(qint64 at, qint64 wait_ms) {
    if (on_screen_ && at - std::max(*on_screen_, last_dropped_) >= wait_ms) return true;
    drop(at);
    return false;
}

void QuestionWait::drop(qint64 at) { last_dropped_ = std::max(last_dropped_, at); }

}  // namespace kestran
