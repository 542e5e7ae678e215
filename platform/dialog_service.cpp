#include "dialog_service.h"

#include <stdexcept>

namespace kestran {

namespace {
template <typename T>
T take(std::deque<T>& answers, const QString& what, const QString& prompt) {
    if (answers.empty())
        throw std::logic_error(("unscripted " + what + ": " + prompt).toStdString());
    T answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}
}  // namespace

int ScriptedDialogService::MsgBox(const QString& prompt, int style, const QString& title) {
    asked_.push_back({QStringLiteral("MsgBox"), prompt, title, style});
    return take(msgbox_answers_, QStringLiteral("MsgBox"), prompt);
}

std::optional<QString> ScriptedDialogService::InputBox(const QString& prompt, const QString& title,
                                                       const QString&) {
    asked_.push_back({QStringLiteral("InputBox"), prompt, title, 0});
    return take(input_answers_, QStringLiteral("InputBox"), prompt);
}

QString ScriptedDialogService::open_file(const QString& title, const QString& folder,
                                         const QString&) {
    asked_.push_back({QStringLiteral("open_file"), folder, title, 0});
    return take(file_answers_, QStringLiteral("open_file"), title);
}

QString ScriptedDialogService::save_file(const QString& title, const QString& folder,
                                         const QString&, const QString& file_name) {
    asked_.push_back({QStringLiteral("save_file"), folder, title, 0, file_name});
    return take(file_answers_, QStringLiteral("save_file"), title);
}

std::optional<int> ScriptedDialogService::choose_color(int initial) {
    asked_.push_back({QStringLiteral("choose_color"), QString::number(initial), QString(), 0});
    return take(color_answers_, QStringLiteral("choose_color"), QString::number(initial));
}

}  // namespace kestran
