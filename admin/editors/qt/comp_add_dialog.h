#pragma once

#include <QDialog>

#include "comp_add.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace kestran {

// The "Add Component" dialog: a thin form over CompAdd.
class CompAddDialog : public QDialog {
    Q_OBJECT
  public:
    CompAddDialog(ProgramState& state, DialogService& dialogs, QWidget* parent = nullptr);

    CompAdd& logic() { return model_; }

  private:
    void add();

    CompAdd model_;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QComboBox* Combo1 = nullptr;
};

// Shows the add-component dialog modally; it returns when the dialog closes.
void show_comp_add(ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
