#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

namespace kestran {

// Message-box buttons and answers, with the classic codes the program's logic compares against.
namespace msgbox {
constexpr int OKOnly = 0;
constexpr int OKCancel = 1;
constexpr int YesNoCancel = 3;
constexpr int YesNo = 4;
constexpr int Critical = 16;
constexpr int Question = 32;
constexpr int Exclamation = 48;
constexpr int Information = 64;

constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
}  // namespace msgbox

// Every question the program puts to the user goes through this service, so that logic can be
// tested without a window: the default shows Qt dialogs, tests install a scripted one.
class DialogService {
  public:
    virtual ~DialogService() = default;
    // `style` is buttons + icon (msgbox constants); the answer is msgbox::OK, Cancel, Yes or No.
    virtual int MsgBox(const QString& prompt, int style, const QString& title) = 0;
    // The typed text, or nothing when the user cancels.
    virtual std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                            const QString& default_text) = 0;
    // A chosen path, or the empty text when the user cancels. `folder` is the folder the dialog
    // starts in (the nearest existing one above it when it does not exist yet); `filter` is in
    // Qt's form ("Farm assessments (*.kmd)"). The open dialog proposes no file name, the save
    // dialog `file_name`; a name saved without an extension gets the filter's one.
    virtual QString open_file(const QString& title, const QString& folder,
                              const QString& filter) = 0;
    virtual QString save_file(const QString& title, const QString& folder, const QString& filter,
                              const QString& file_name) = 0;
    // A colour number (red in its low byte, as the settings store colours) chosen starting from
    // `initial`, or nothing when the user cancels.
    virtual std::optional<int> choose_color(int initial) = 0;
};

// Answers from a script, in order, and records every question. A question with no scripted
// answer left is a test fault and throws, so no test ever waits on a window.
class ScriptedDialogService : public DialogService {
  public:
    struct Asked {
        QString kind;    // "MsgBox", "InputBox", "open_file", "save_file", "choose_color"
        QString prompt;  // the folder of a file dialog
        QString title;
        int style = 0;
        QString file_name = {};  // the name a save dialog proposes
    };

    void answer_msgbox(int answer) { msgbox_answers_.push_back(answer); }
    void answer_input(std::optional<QString> answer) {
        input_answers_.push_back(std::move(answer));
    }
    void answer_file(const QString& path) { file_answers_.push_back(path); }
    void answer_color(std::optional<int> colour) { color_answers_.push_back(colour); }

    const std::vector<Asked>& asked() const { return asked_; }

    int MsgBox(const QString& prompt, int style, const QString& title) override;
    std::optional<QString> InputBox(const QString& prompt, const QString& title,
                                    const QString& default_text) override;
    QString open_file(const QString& title, const QString& folder, const QString& filter) override;
    QString save_file(const QString& title, const QString& folder, const QString& filter,
                      const QString& file_name) override;
    std::optional<int> choose_color(int initial) override;

  private:
    std::deque<int> msgbox_answers_;
    std::deque<std::optional<QString>> input_answers_;
    std::deque<QString> file_answers_;
    std::deque<std::optional<int>> color_answers_;
    std::vector<Asked> asked_;
};

}  // namespace kestran
