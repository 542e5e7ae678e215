#pragma once

#include <QDialog>

#include "message_dialog_model.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace kestran {

// The program's own message dialog `MyMsg`. Configure it for its question, show it modal, and
// read the answer from `mymsg_result` (or from `answer()`): 6 Yes, 7 No, 2 Cancel, 0 closed
// without a button.
class MyMsg : public QDialog {
    Q_OBJECT
  public:
    MyMsg(ProgramState& state, SettingsStore& settings, const QString& graphics_folder,
          QWidget* parent = nullptr);

    // The mitigation calculation options question.
    void miti_calc_options();
    int answer() const { return model_.result(); }

  protected:
    void done(int result) override;

  private:
    MessageDialogModel model_;
    QLabel* message_ = nullptr;
    QLabel* picture2_ = nullptr;
    QPushButton* yes_ = nullptr;
    QPushButton* no_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QCheckBox* check_ = nullptr;
    bool stored_ = false;
};

// Asks the mitigation calculation options question: loads the dialog, configures it, shows it
// modal and returns the answer.
int ask_miti_calc_options(ProgramState& state, SettingsStore& settings,
                          const QString& graphics_folder, QWidget* parent = nullptr);

}  // namespace kestran
