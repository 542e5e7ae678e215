#pragma once

#include <QDialog>

#include "units_editor.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestran {

// The "Units" window: a thin form over Units.
class UnitsDialog : public QDialog {
    Q_OBJECT
  public:
    UnitsDialog(const ProgramState& state, DialogService& dialogs, std::function<void()> new_unit,
                QWidget* parent = nullptr);

    Units& logic() { return model_; }
    void refresh();

    // Every way of closing (the close box, Escape, "Close") asks first about the shown unit's
    // edited names.
    void done(int result) override;

  private:
    void run(const std::function<void()>& event);

    Units model_;
    QListWidget* List1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
};

// Shows the units editor modally. `new_unit` shows the create-by-name dialog in its unit mode
// (captions "Long" and "Short"); without it "New Unit" is disabled.
void show_units(const ProgramState& state, DialogService& dialogs, QWidget* parent,
                std::function<void()> new_unit = {});

}  // namespace kestran
