#pragma once

#include <QDialog>

#include "mod_add.h"

class QPlainTextEdit;

namespace kestran {

// The "Add Modifier" dialog: a thin form over ModAdd. Enter in the name box adds at once.
class ModAddDialog : public QDialog {
    Q_OBJECT
  public:
    ModAddDialog(const ProgramState& state, DialogService& dialogs, QWidget* parent = nullptr);

    ModAdd& logic() { return mod_add_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void add();

    ModAdd mod_add_;
    QPlainTextEdit* Text1 = nullptr;
};

// Shows the add-modifier dialog modally; returns when it has closed.
void show_mod_add(const ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
