#pragma once

#include <QStringList>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "dialog_service.h"

namespace kestran {

// A question a run without a window answers as a user who asked for the figures would: the
// question's title and text, and the answer (msgbox::Yes, ...).
struct FiguresAnswer {
    QString title;
    QString prompt;
    int answer;
};

// A question a run without a window has no answer to for the user, so the run stops; `what()`
// says so in words, naming the question.
class UnansweredQuestion : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The dialogs of a run without a window: every message goes to standard error and is answered
// OK; a question (Yes and No, OK and Cancel) goes there with the answer it took, which is the one
// `answers` gives it. A question without one would make the run's figures depend on a guess at
// the user's answer, so it stops the run (`UnansweredQuestion`). No question for text or a file
// is answered.
class PrintingDialogs : public DialogService {
  public:
    explicit PrintingDialogs(std::vector<FiguresAnswer> answers = {})
        : answers_(std::move(answers)) {}

    int MsgBox(const QString& prompt, int style, const QString& title) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
        if (buttons(style) == msgbox::OKOnly) return msgbox::OK;
        for (const FiguresAnswer& known : answers_) {
            if (known.title != title || known.prompt != prompt) continue;
            std::fprintf(stderr, "kestran_bench_run: answered %s to \"%s\"\n",
                         answer_name(known.answer), qPrintable(title));
            return known.answer;
        }
        throw UnansweredQuestion(
            QStringLiteral("The question \"%1\" (\"%2\") has no answer a user who asked for the "
                           "figures would give, so the run stops without them")
                .arg(title, prompt)
                .toStdString());
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString open_file(const QString&, const QString&, const QString&) override { return {}; }
    QString save_file(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<int> choose_color(int) override { return std::nullopt; }

  private:
    static int buttons(int style) { return style & 0xF; }
    static const char* answer_name(int answer) {
        switch (answer) {
            case msgbox::Yes:
                return "Yes";
            case msgbox::No:
                return "No";
            case msgbox::Cancel:
                return "Cancel";
            default:
                return "OK";
        }
    }

    std::vector<FiguresAnswer> answers_;
};

}  // namespace kestran
