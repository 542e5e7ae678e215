#pragma once

#include <QString>

#include "program_state.h"
#include "settings_store.h"

namespace kestran {

// The program's own message dialog without its widgets: which question it puts, which buttons
// it shows, and what it leaves in `mymsg_result` (6 Yes, 7 No, 2 Cancel; 0 while open or when
// closed without a button).
class MessageDialogModel {
  public:
    // Loading the dialog: the answer is 0 until a button is pressed.
    MessageDialogModel(ProgramState& state, SettingsStore& settings);

    // "Do you want to change the mitigation calculation options?", with Yes and No (id "1").
    void miti_calc_options();

    const QString& caption() const { return caption_; }
    const QString& message() const { return message_; }
    const QString& id() const { return id_; }
    bool yes_visible() const { return yes_visible_; }
    bool no_visible() const { return no_visible_; }
    bool cancel_visible() const { return cancel_visible_; }

    // A button: 6, 7 or 2.
    void press(int answer);
    // The dialog closes (after a button, or without one): the question "1" keeps the check box
    // "Do not show this dialog again" for the rest of the run and in the settings store.
    void close(bool do_not_show_again);

    int result() const { return state_.mymsg_result; }

  private:
    ProgramState& state_;
    SettingsStore& settings_;
    QString caption_;
    QString message_;
    QString id_;
    bool yes_visible_ = false;
    bool no_visible_ = false;
    bool cancel_visible_ = false;
};

}  // namespace kestran
