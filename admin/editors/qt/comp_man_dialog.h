#pragma once

#include <QDialog>

#include "comp_man.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;

namespace kestran {

// The "Components" window: a thin form over CompMan.
class CompManDialog : public QDialog {
    Q_OBJECT
  public:
    CompManDialog(ProgramState& state, DialogService& dialogs, CompManOpeners openers,
                  QWidget* parent = nullptr);

    CompMan& logic() { return model_; }
    // Shows every list and box of the logic.
    void refresh();

    // Every way of closing (the close box, Escape, "Close") asks first about the shown
    // component's edits.
    void done(int result) override;

  private:
    // The boxes, options and ticks as the user left them, into the logic.
    void take_controls();
    // Runs one event of the logic with the controls taken before and shown after.
    void run(const std::function<void()>& event);

    CompMan model_;
    QLineEdit* Text1 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label4 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLabel* Label6 = nullptr;
    QListWidget* List3 = nullptr;
    QListWidget* List2 = nullptr;
    QComboBox* Combo2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;
};

// Shows the components editor modally; "Add New" opens the add-component dialog. Without a
// `data_editor` opener a double-click on a component does nothing.
void show_comp_man(ProgramState& state, DialogService& dialogs, QWidget* parent,
                   std::function<void(const QString& component_name)> data_editor = {});

}  // namespace kestran
