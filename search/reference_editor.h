#pragma once

#include <QString>

#include "dialog_service.h"
#include "grid.h"
#include "program_state.h"

namespace kestran {

// The boxes of the reference editor that can take the focus after a refusal.
enum class RefsFocus { None, Text1, Text2, Text3, Text4 };

// The reference editor without its widgets: the list of References, Add, Edit, Save, Cancel
// and Sort, and the hidden typology map tools. Short and long references stay unique without
// regard to letter case, for every letter.
class Refs {
  public:
    Refs(const ProgramState& state, DialogService& dialogs);

    // Loading: the reference list from the table.
    void load();

    // The entry boxes: short reference, long reference, URL.
    QString Text1;
    QString Text2;
    QString Text5;
    // The list: "ID", "Short ref", "Long ref", "URL"; the current cell is the grid's.
    Grid MSFlexGrid1{1, 4};
    // The edit frame: shown or not, the Ref ID it edits, and its three boxes.
    bool Frame1 = false;
    QString Label1;
    QString Text3;
    QString Text4;
    QString Text6;
    // The box that takes the focus after the last refusal.
    RefsFocus focus = RefsFocus::None;
    // The row count "GD" shows, header row included; empty until it ran.
    QString gd_count;

    // "Add": true when the reference was added.
    bool Command1_click();
    // Before the edit frame takes another reference or the window closes: asks whether to save
    // the frame's edited texts (`may_replace_edits`); No puts them back as filled. False to keep
    // them: Cancel, or a save that stored nothing.
    bool may_leave_reference();
    // "Edit", after that question: the current row into the edit frame; nothing while no data
    // row is current.
    void Command6_click();
    // "Save": true when the edited reference was written and the frame hidden.
    bool Command5_click();
    // "Cancel" of the edit frame.
    void Command4_click();
    // "Sort" over the selected block: rows and columns as selected in the grid. A block of one
    // row sorts every data row.
    void Command10_click(int first_row, int last_row, int first_col, int last_col);

    // The typology map tools: "GD" (bounded to `max_rows` data rows), "DB", "Dup".
    void Command7_click(int max_rows = 10000);
    void Command8_click();
    void Command9_click();

  private:
    // Refuses a blank or already used short or long reference; `own_id` is the row being
    // edited (it may keep its own texts), -1 for a new one.
    bool texts_acceptable(const QString& short_ref, const QString& long_ref, long long own_id,
                          RefsFocus short_box, RefsFocus long_box);
    void warn(const QString& text, const QString& title);

    const ProgramState& state_;
    DialogService& dialogs_;
    QString filled_short_, filled_long_, filled_url_;  // the edit frame's texts as filled
};

}  // namespace kestran
