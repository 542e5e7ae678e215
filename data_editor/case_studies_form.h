#pragma once

#include <QString>

#include "case_studies.h"
#include "create_by_name.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

class DialogService;

// The "Case Studies" window without widgets: the case-study list, the option list with its
// search, the record grid with its in-place editor and clipboard, and the "Selected" list of
// the picker use.
class Case1Form {
  public:
    Case1Form(ProgramState& state, DialogService& dialogs, CreateByName create);

    ListModel List1{true};   // case studies, "Country: name"
    ListModel List2{true};   // mitigation options
    ListModel List3{true};   // the picker's "Selected"
    CaseStudyRecord record;  // MSFlexGrid1
    bool Check1 = false;     // "Show All MOs"
    QString Text2;           // option search text
    bool Frame1_visible = false;

    bool list1_enabled() const { return !Check1; }

    // Form load: "Mitigation options", the case studies listed and the first one's options.
    void open();
    // The picker use: "Selected" shown and filled from `id_list_buffer` when it holds IDs.
    void start_picker();

    // Every command that loads another record or lays the grid out anew asks first whether to
    // save the shown record's edits (`may_leave_record`) and does nothing when they are kept.

    // Before the grid shows anything else or the window closes: asks whether to save the shown
    // record's edits (`may_replace_edits`); No loads the record as stored. False to keep them:
    // Cancel, or a save that stored nothing.
    bool may_leave_record();
    // Entry `index` of `List1`, `List2` or `List3` chosen by a click or a key, and its record
    // loaded; false when the edits were kept.
    bool choose(ListModel& list, int index);
    // `Option1` / `Option2`.
    void choose_table(CaseTable table);
    // A click on `Check1` that leaves it as `ticked`; the box keeps its state when the edits
    // were kept.
    void check1_click(bool ticked);
    // Enter in `Text2`.
    void search_options();

    // Save: into the record shown when it was loaded by its own key; false when nothing was
    // written.
    bool save();
    void new_case_study();
    void new_mitigation_option();

    // The in-place editor over the value column (`Text1`), the grid's current cell and the
    // character typed before the editor opened.
    int row() const { return row_; }
    int col() const { return col_; }
    bool editor_open() const { return editor_open_; }
    const QString& editor_text() const { return editor_text_; }
    bool clipboard_enabled() const { return !editor_open_; }
    void set_current_cell(int row, int col);
    void double_click();
    // A key typed on the grid: `key` is its character, empty for keys without one.
    void key_press(const QString& key);
    void set_editor_text(const QString& text);
    // "&Copy": the current cell's text. "&Paste": `text` appended to it.
    QString copy() const;
    void paste(const QString& text);

    // The picker's "Add", "Remove" (which loads the entry before the one removed) and "Done" (the
    // IDs text for the editor's cell).
    void add();
    void remove();
    QString done() const { return selected_option_ids(List3); }

  private:
    void list1_click();
    void option_click(const ListModel& list);
    void fill_options(long long case_study_id, const QString& search);
    long long selected_case_study() const;

    ProgramState& state_;
    DialogService& dialogs_;
    CreateByName create_;
    int row_ = 0;
    int col_ = 0;
    bool editor_open_ = false;
    QString editor_text_;
    QString pending_;
};

}  // namespace kestran
