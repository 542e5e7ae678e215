#pragma once

#include <QDialog>

#include "data_items_form.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kestran {

// The "Data Items" window: a thin form over `DataItemsForm`. Controls carry their classic
// names as object names.
class DataItemsWindow : public QDialog {
  public:
    DataItemsWindow(ProgramState& state, DialogService& dialogs, CreateByName create,
                    QWidget* parent = nullptr);

    DataItemsForm& form() { return form_; }
    // Shows the form's state in the widgets.
    void refresh();

    // Every way of closing (the close box, Escape, "Close", File > Close) asks first about the
    // shown item's edits.
    void done(int result) override;

  private:
    void build();
    // Runs an operation of the form and shows its outcome.
    void run(const std::function<void()>& operation);

    DataItemsForm form_;
    bool refreshing_ = false;
    QLineEdit* text1_ = nullptr;
    QCheckBox* check2_ = nullptr;
    QLabel* label11_ = nullptr;
    QLabel* label13_ = nullptr;
    QListWidget* list1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QLineEdit* text4_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QPlainTextEdit* text6_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QLineEdit* text8_ = nullptr;
    QLineEdit* text7_ = nullptr;
};

// Opens the data items editor modally; `create` shows the create-by-name dialog.
void show_data_items(ProgramState& state, DialogService& dialogs, QWidget* parent,
                     CreateByName create);

}  // namespace kestran
