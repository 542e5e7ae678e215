#pragma once

#include <cstdio>

#include "dialog_service.h"

namespace kestran {

// The dialogs of a run without a window: every message goes to standard error and is answered
// OK; no question for text or a file is answered.
class PrintingDialogs : public DialogService {
  public:
    int MsgBox(const QString& prompt, int, const QString& title) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(prompt));
        return msgbox::OK;
    }
    std::optional<QString> InputBox(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    QString open_file(const QString&, const QString&, const QString&) override { return {}; }
    QString save_file(const QString&, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<int> choose_color(int) override { return std::nullopt; }
};

}  // namespace kestran
