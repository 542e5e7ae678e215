#pragma once

#include <QDialog>

#include "units_add.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace kestran {

// The create-by-name dialog: a thin form over UnitsAdd. It closes when the logic is done and
// keeps the name box focused after a refused name.
class UnitsAddDialog : public QDialog {
    Q_OBJECT
  public:
    UnitsAddDialog(const ProgramState& state, DialogService& dialogs, UnitsAddRequest request,
                   QWidget* parent = nullptr);

    UnitsAdd& logic() { return model_; }

  private:
    void take_boxes();
    void after_click();

    UnitsAdd model_;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
};

// Shows the dialog modally for one request and tells what it made.
UnitsAddResult show_units_add(const ProgramState& state, DialogService& dialogs,
                              UnitsAddRequest request, QWidget* parent);

}  // namespace kestran
