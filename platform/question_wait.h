// What a question (a message box, an input box, a file dialog and the like) takes of the keys and
// clicks given into it, and when: the rules of the question guard (`guard_questions`), apart from
// the windows they watch.
#pragma once

#include <QString>
#include <QtGlobal>
#include <limits>
#include <optional>

namespace kestran {

// What becomes of a key given into a question.
enum class QuestionInput {
    // Reaches it at once and answers nothing: a modifier key, or typing and editing in a text box.
    Passes,
    // May answer it (Return, Enter, Escape, Space on a button, Alt with a button's letter, and
    // every other key outside a text box): taken only once the question has been still on the
    // screen for the wait.
    Waits,
    // A plain letter outside a text box, which a message box would take for the letter of a
    // button: never taken.
    Dropped,
};

// `key` (a Qt::Key) with `modifiers`, typing `text`, given to a text box of a question or to
// another of its controls.
QuestionInput question_key(int key, Qt::KeyboardModifiers modifiers, const QString& text,
                           bool into_text_box);

// When the user gave an input, on the program's own clock. The window system stamps each input
// with the time it was given on a clock of its own (on X the server's time of the press, in
// milliseconds of 32 bits); an input is handled later by as much as the program was held up. The
// least gap seen between an input's handling and its stamp is the best measure of the offset
// between the two clocks: a program held up only makes the gap larger, never smaller. The
// measure is let rise slowly with time (a tenth of a millisecond a second), so that a window
// system's clock running slightly slower than the program's is followed; a jump of the gap by
// more than about 24 days is a window system's clock that began again (X's wraps after 49 days),
// and is taken at once.
class InputClock {
  public:
    // An input stamped `stamp` handled at `now`; a stamp of 0 is none.
    void handled(quint64 stamp, qint64 now);
    // When an input stamped `stamp` and handled at `now` was given: `now` for one without a stamp.
    qint64 given_at(quint64 stamp, qint64 now) const;

  private:
    std::optional<qint64> gap(qint64 now) const;

    std::optional<qint64> least_gap_;
    qint64 least_gap_at_ = 0;
};

// One question's wait: an input that may answer it is taken once no input has been dropped, and
// the question has been on the screen, for the wait (the double-click interval); each one dropped
// starts the wait again, so a burst of keys or clicks, begun before the question showed or while
// it was held up on its way to the screen, never answers it. Times are given on one clock.
class QuestionWait {
  public:
    // The question is on the screen, mapped and drawn, from `now`.
    void on_screen(qint64 now);
    // It is no longer: its wait starts when it comes back.
    void off_screen();
    bool is_on_screen() const { return on_screen_.has_value(); }
    // Whether an input given at `at` that may answer is taken, after `wait_ms`; one not taken is
    // dropped.
    bool takes(qint64 at, qint64 wait_ms);
    // An input given at `at` dropped.
    void drop(qint64 at);

  private:
    std::optional<qint64> on_screen_;
    qint64 last_dropped_ = std::numeric_limits<qint64>::min();
};

}  // namespace kestran
