/*
 * Keeps the equation being edited in `MSFlexGrid1`, whose row 0 is a header and whose rows 1..n
 * are tokens, with `MSFlexGrid2` as the copy buffer. The picker state (`picker_visible_`, `mode_`,
 * `Text5`, `List5`) is opened on a column-0 token cell by open_picker and written into that row
 * only by the commit methods. Moving the current cell or any row operation closes it. Unsaved
 * changes are found by comparing the token rows with `saved_rows_`, the snapshot mark_saved takes.
 */
#include "equation_editor.h"

#include "equation_tokens.h"
#include "list_fillers.h"
#include "text_compare.h"
#include "text_routines.h"

namespace kestran {

EquationEditor::EquationEditor(const ProgramState& state)
    : MSFlexGrid1(1, 3), MSFlexGrid2(2, 3), state_(state) {}

void EquationEditor::load_form() {
    MSFlexGrid1.setRows(1);
    MSFlexGrid1.setCols(3);
    MSFlexGrid1.setTextMatrix(0, kTextCol, QStringLiteral("Equation"));
    MSFlexGrid1.setTextMatrix(0, kDpIdCol, QStringLiteral("Process ID"));
    MSFlexGrid1.setTextMatrix(0, kTypeCol, QStringLiteral("Type ID"));
    MSFlexGrid2.setRows(2);
    MSFlexGrid2.setCols(3);
    MSFlexGrid2.Clear();
    picker_visible_ = false;
    choose_mode(Mode::DataItem);
}

void EquationEditor::choose_mode(Mode mode) {
    mode_ = mode;
    if (mode == Mode::DataItem) {
        fill_data_items_list(state_, List5, QString(), 0);
    } else if (mode != Mode::Value) {
        // Mode numbers equal token types 1..4, so Function (2) lists only the fixed tokens of type
        // 2, each entry carrying its code as item data for the commit methods.
        const int type = static_cast<int>(mode);
        List5.Clear();
        for (const FixedEquationToken& token : fixed_equation_tokens()) {
            if (token.type != type) continue;
            List5.AddItem(QString::fromUtf8(token.editor_text));
            List5.setItemData(List5.NewIndex(), token.code);
        }
    }
}

// The current cell goes to (0,0), which open_picker, move_up, move_down and delete_row treat as no
// token row.
void EquationEditor::cut_to_header() {
    picker_visible_ = false;
    MSFlexGrid1.setRows(1);
    MSFlexGrid1.setRow(0);
    MSFlexGrid1.setCol(0);
}

void EquationEditor::clear_tokens() {
    cut_to_header();
    // The snapshot becomes empty, so an empty calculation shows no unsaved change.
    mark_saved();
}

void EquationEditor::load_tokens(const std::vector<CalculationToken>& tokens) {
    cut_to_header();
    for (const CalculationToken& token : tokens) {
        const int row = MSFlexGrid1.Rows();
        MSFlexGrid1.setRows(row + 1);
        MSFlexGrid1.setRow(row);
        // Non-value tokens show the text equation_token_text finds for their type and DP ID, not
        // their stored `data_process`.
        MSFlexGrid1.setTextMatrix(row, kTextCol,
                                  token.type == token_type::Value
                                      ? shown_value_text(token.data_process,
                                                         state_.decimal_char())
                                      : equation_token_text(state_, token.type, token.dp_id));
        MSFlexGrid1.setTextMatrix(row, kDpIdCol, QString::number(token.dp_id));
        MSFlexGrid1.setTextMatrix(row, kTypeCol, QString::number(token.type));
    }
    mark_saved();
}

QList<QStringList> EquationEditor::token_rows() const {
    QList<QStringList> rows;
    for (int row = 1; row < MSFlexGrid1.Rows(); ++row) {
        QStringList cells;
        for (int col = 0; col < MSFlexGrid1.Cols(); ++col)
            cells << MSFlexGrid1.TextMatrix(row, col);
        rows << cells;
    }
    return rows;
}

void EquationEditor::mark_saved() { saved_rows_ = token_rows(); }

bool EquationEditor::has_unsaved_changes() const {
    const int row = MSFlexGrid1.Row();
    // A value typed into the open box but not committed counts as a change; in a list mode the box
    // text is only searched for and does not.
    const bool box_typed_over = picker_visible_ && mode_ == Mode::Value && row >= 1 &&
                                Text5 != MSFlexGrid1.TextMatrix(row, kTextCol);
    return box_typed_over || token_rows() != saved_rows_;
}

void EquationEditor::set_current_cell(int row, int col) {
    picker_visible_ = false;
    MSFlexGrid1.setRow(row);
    MSFlexGrid1.setCol(col);
}

bool EquationEditor::open_picker() {
    const int row = MSFlexGrid1.Row();
    if (MSFlexGrid1.Col() != kTextCol || row < 1) return false;
    const QString cell = MSFlexGrid1.TextMatrix(row, kTextCol);
    // An empty cell, or a Type outside 1..4, keeps the current mode, so a new row takes the mode
    // the user last chose.
    if (!cell.isEmpty()) {
        const int type = MSFlexGrid1.TextMatrix(row, kTypeCol).toInt();
        if (type >= token_type::DataItem && type <= token_type::Value)
            choose_mode(static_cast<Mode>(type));
    }
    Text5 = cell;
    if (mode_ != Mode::Value) {
        List5.setListIndex(-1);
        // The first entry beginning with the cell's text, ignoring case, is highlighted: for cell
        // "ab" and entries "x", "Abc", "abd" that is "Abc".
        if (!cell.isEmpty())
            for (int i = 0; i < List5.ListCount(); ++i)
                if (starts_with_ignoring_case(List5.List(i), cell)) {
                    List5.setListIndex(i);
                    break;
                }
    }
    picker_visible_ = true;
    return true;
}

void EquationEditor::set_token(int row, int type, long long code, const QString& text) {
    MSFlexGrid1.setTextMatrix(row, kTypeCol, QString::number(type));
    MSFlexGrid1.setTextMatrix(row, kDpIdCol, QString::number(code));
    MSFlexGrid1.setTextMatrix(row, kTextCol, text);
}

void EquationEditor::commit_from_list(int index) {
    // A -1 from a list with no current row writes nothing.
    if (!picker_visible_ || mode_ == Mode::Value || index < 0 || index >= List5.ListCount()) return;
    List5.setListIndex(index);
    set_token(MSFlexGrid1.Row(), static_cast<int>(mode_), List5.ItemData(index), List5.List(index));
    picker_visible_ = false;
}

void EquationEditor::commit_from_box() {
    if (!picker_visible_) return;
    if (mode_ == Mode::Value) {
        // The typed text goes in as it stands, with DP ID 0.
        set_token(MSFlexGrid1.Row(), token_type::Value, 0, Text5);
    } else {
        const int index = List5.ListIndex();
        // With no highlight nothing is written and the picker stays open.
        if (index < 0) return;
        set_token(MSFlexGrid1.Row(), static_cast<int>(mode_), List5.ItemData(index),
                  List5.List(index));
    }
    picker_visible_ = false;
}

void EquationEditor::take_open_box() {
    if (picker_visible_ && mode_ == Mode::Value) commit_from_box();
}

void EquationEditor::add_row() {
    const int row = MSFlexGrid1.Rows();
    MSFlexGrid1.setRows(row + 1);
    set_current_cell(row, MSFlexGrid1.Col());
}

void EquationEditor::delete_row() {
    picker_visible_ = false;
    // With at most one token row, deleting leaves only the header, whatever row is current.
    if (MSFlexGrid1.Rows() <= 2) {
        cut_to_header();
        return;
    }
    const int row = MSFlexGrid1.Row();
    if (row < 1) return;
    // The row is bubbled to the end and cut off: with tokens A,B,C deleting row 1 gives B,C,A,
    // drops A and makes row 1 (B) current; deleting row 3 swaps nothing and the min makes row 2
    // current.
    for (int r = row; r + 1 < MSFlexGrid1.Rows(); ++r) swap_rows(r, r + 1);
    MSFlexGrid1.setRows(MSFlexGrid1.Rows() - 1);
    set_current_cell(std::min(row, MSFlexGrid1.Rows() - 1), MSFlexGrid1.Col());
}

void EquationEditor::swap_rows(int a, int b) {
    for (int col = 0; col < MSFlexGrid1.Cols(); ++col) {
        const QString held = MSFlexGrid1.TextMatrix(a, col);
        MSFlexGrid1.setTextMatrix(a, col, MSFlexGrid1.TextMatrix(b, col));
        MSFlexGrid1.setTextMatrix(b, col, held);
    }
}

bool EquationEditor::move_up() {
    const int row = MSFlexGrid1.Row();
    if (row <= 1) return false;
    swap_rows(row, row - 1);
    set_current_cell(row - 1, MSFlexGrid1.Col());
    return true;
}

bool EquationEditor::move_down() {
    const int row = MSFlexGrid1.Row();
    if (row < 1 || row >= MSFlexGrid1.Rows() - 1) return false;
    swap_rows(row, row + 1);
    set_current_cell(row + 1, MSFlexGrid1.Col());
    return true;
}

void EquationEditor::last_cell_current(Grid& grid) {
    grid.setRow(grid.Rows() - 1);
    grid.setCol(grid.Cols() - 1);
}

void EquationEditor::copy() {
    take_open_box();
    picker_visible_ = false;
    // The open value box is taken first so the copy holds it; paste passes the same two grids in
    // the reverse order.
    copy_grid(MSFlexGrid1, MSFlexGrid2);
    last_cell_current(MSFlexGrid1);
}

void EquationEditor::paste() {
    // An open box is closed without taking its text.
    picker_visible_ = false;
    copy_grid(MSFlexGrid2, MSFlexGrid1);
    last_cell_current(MSFlexGrid1);
}

QString EquationEditor::display() {
    take_open_box();
    QString text;
    // Rows "x", "+", "2" give " x + 2", leading space included.
    for (int row = 1; row < MSFlexGrid1.Rows(); ++row)
        text += QLatin1Char(' ') + MSFlexGrid1.TextMatrix(row, kTextCol);
    if (MSFlexGrid1.Rows() > 1) MSFlexGrid1.setRow(MSFlexGrid1.Rows() - 1);
    return text;
}

}  // namespace kestran
