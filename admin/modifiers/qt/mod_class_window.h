#pragma once

#include <QDialog>
#include <functional>

#include "mod_class.h"
#include "window_wait_pointer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace kestran {

// The "Modifier classes" window: a thin form over ModClass. Controls carry their classic
// names; the phrase editor `Text4` floats over the phrase cell it edits.
class ModClassWindow : public QDialog {
    Q_OBJECT
  public:
    // `show_mod_add` shows the add-modifier dialog modally over the given window (the real
    // dialog when empty). The workbook export shows the wait pointer over this window unless
    // `pages` names another indicator.
    ModClassWindow(const ProgramState& state, DialogService& dialogs, PageOutput pages,
                   std::function<void(QWidget*)> show_mod_add = {}, QWidget* parent = nullptr);

    ModClass& logic() { return model_; }
    // Shows the logic's lists, boxes and buttons.
    void refresh();

    // Every way of closing (the close box, Escape, "Close") asks first about the shown class's
    // and modifier's edits.
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_modifier_side();
    void build_class_side();
    void build_phrase_side();
    void connect_controls();
    void take_boxes();
    void show_phrases();
    void show_phrase_editor();
    void focus_refused_box();

    WindowWaitPointer busy_{*this};
    ModClass model_;
    DialogService& dialogs_;
    QLabel* Label5 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command11 = nullptr;
    QRadioButton* Option5 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option7 = nullptr;
    QListWidget* List2 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command6 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command12 = nullptr;
    QCheckBox* Check1 = nullptr;
    QPushButton* Command10 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;
    QListWidget* List1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPushButton* Command7 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command8 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QComboBox* Combo2 = nullptr;
};

// Opens the modifier and class editor modally over `parent`; it returns when the window closes.
// Its pages go into the program folder and open in the desktop's browser.
void show_mod_class(ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
