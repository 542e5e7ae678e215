// The moment a question waits before it takes keys and clicks (`guard_questions`), as the window
// tests meet it.
#pragma once

#include <QApplication>

#include "question_guard.h"

namespace kestran::test {

// The questions' clock in every window test: it stands still unless a test lets the moment pass,
// so a key or click a test sends into a question before then is dropped however slowly the
// machine runs, and one sent after it is taken.
inline qint64 question_clock_ms = 0;

// Set by the test main; a test that tries the steady clock sets this one back after it.
inline void use_test_question_clock() {
    set_question_clock([] { return question_clock_ms; });
}

// The keyboard and the mouse kept still for the double-click interval, as a user who reads the
// question before answering it: every question open now takes the next key or click.
inline void let_still_moment_pass() { question_clock_ms += QApplication::doubleClickInterval(); }

}  // namespace kestran::test
