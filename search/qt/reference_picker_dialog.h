#pragma once

#include <QDialog>
#include <optional>

#include "reference_picker.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QTableWidget;

namespace kestran {

// The "Select References" window: a thin form over Ref_Select.
class ReferencePickerDialog : public QDialog {
    Q_OBJECT
  public:
    ReferencePickerDialog(const ProgramState& state, DialogService& dialogs,
                          const QString& cell_text, QWidget* parent = nullptr);

    Ref_Select& logic() { return picker_; }
    void select_tab(int tab);
    // What "Done" returned; nothing after Cancel or closing.
    const std::optional<RefSelection>& result() const { return result_; }

  private:
    void refresh();
    void search();

    const ProgramState& state_;
    DialogService& dialogs_;
    Ref_Select picker_;
    std::optional<RefSelection> result_;
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* pages_ = nullptr;
    QLineEdit* Text1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QTableWidget* MSFlexGrid2 = nullptr;
    QListWidget* List1 = nullptr;
};

// Opens the picker modally on a cell's reference list text (the editor's id_list_buffer): the
// selection tab first when the cell names references. Returns what "Done" chose.
std::optional<RefSelection> show_reference_picker(const ProgramState& state, DialogService& dialogs,
                                                  QWidget* parent, const QString& cell_text);

}  // namespace kestran
