#pragma once

#include <QDialog>

#include "typology_editor.h"

class QComboBox;
class QLineEdit;
class QListWidget;

namespace kestran {

// The "Farm Typology" window: a thin form over Typology.
class TypologyDialog : public QDialog {
    Q_OBJECT
  public:
    TypologyDialog(const ProgramState& state, DialogService& dialogs, QWidget* parent = nullptr);

    Typology& logic() { return model_; }
    void refresh();

  private:
    void add();

    Typology model_;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QComboBox* Combo1 = nullptr;
    QListWidget* List1 = nullptr;
};

// Shows the typology editor modally; it returns when the window closes.
void show_typology(const ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
