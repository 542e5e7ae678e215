#pragma once

#include <QDialog>

#include "reference_editor.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTableWidget;

namespace kestran {

// The "References" window: a thin form over Refs. The edit frame floats centred over the list.
class ReferenceEditorDialog : public QDialog {
    Q_OBJECT
  public:
    ReferenceEditorDialog(const ProgramState& state, DialogService& dialogs,
                          QWidget* parent = nullptr);

    Refs& logic() { return refs_; }
    // Shows the logic's list, boxes and edit frame.
    void refresh();

    // Every way of closing (the close box, Escape, "Close") asks first about the edit frame's
    // edited texts.
    void done(int result) override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void take_boxes();
    void focus_refused_box();
    void centre_edit_frame();

    Refs refs_;
    QLineEdit* Text1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QLineEdit* Text5 = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text3 = nullptr;
    QPlainTextEdit* Text4 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLabel* gd_count = nullptr;
};

// Opens the reference editor modally; it returns when the window closes.
void show_reference_editor(const ProgramState& state, DialogService& dialogs, QWidget* parent);

}  // namespace kestran
