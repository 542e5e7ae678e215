#pragma once

#include <QDialog>
#include <optional>

#include "case_studies_form.h"

class QAction;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QTableWidget;

namespace kestran {

// The "Case Studies" window: a thin form over `Case1Form`, as the editor or, with the
// "Selected" frame shown, as the picker of a "Case studies" cell. Controls carry their classic
// names as object names.
class Case1Window : public QDialog {
  public:
    Case1Window(ProgramState& state, DialogService& dialogs, CreateByName create,
                QWidget* parent = nullptr);

    Case1Form& form() { return form_; }
    // The picker use: the "Selected" frame filled from `id_list_buffer`.
    void start_picker();
    // What "Done" chose; nothing when the window was closed otherwise.
    const std::optional<QString>& result() const { return result_; }
    void refresh();

    // Every way of closing (the close box, Escape, File > Close, "Done") asks first about the
    // shown record's edits.
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void run(const std::function<void()>& operation);
    // The question about the shown record's edits, its answer shown; false when they were kept.
    bool leave_record();
    void place_editor();
    void size_rows();

    Case1Form form_;
    std::optional<QString> result_;
    bool refreshing_ = false;
    QListWidget* list1_ = nullptr;
    QListWidget* list2_ = nullptr;
    QListWidget* list3_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QTableWidget* grid_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* paste_ = nullptr;
};

// Opens the case studies editor modally; `create` shows the create-by-name dialog.
void show_case1(ProgramState& state, DialogService& dialogs, QWidget* parent, CreateByName create);

// The picker of a "Case studies" cell, whose text is in `id_list_buffer`: the option IDs that
// "Done" chose, joined by ", "; nothing when the window was closed otherwise.
std::optional<QString> pick_case_studies(ProgramState& state, DialogService& dialogs,
                                         QWidget* parent, CreateByName create);

}  // namespace kestran
