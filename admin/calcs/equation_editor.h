#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "calculation_tokens.h"
#include "grid.h"
#include "list_model.h"
#include "program_state.h"

namespace kestran {

// The equation half of the calculation editor without widgets: the token grid `MSFlexGrid1`
// (display text, DP ID, Type), the copy buffer `MSFlexGrid2`, the picker `Frame4` with its box
// `Text5` and list `List5`, the mode of `Option1`..`Option4`, the row operations and Display.
// The grid is the whole editing state: nothing is written before Save.
class EquationEditor {
  public:
    enum class Mode { DataItem = 1, Function = 2, DatabaseSource = 3, Value = 4 };
    static constexpr int kTextCol = 0;
    static constexpr int kDpIdCol = 1;
    static constexpr int kTypeCol = 2;

    explicit EquationEditor(const ProgramState& state);

    Grid MSFlexGrid1;
    Grid MSFlexGrid2;
    ListModel List5{true};
    QString Text5;

    // The form's load: the grid's header row, the buffer's two empty rows, "Data item" mode.
    void load_form();

    Mode mode() const { return mode_; }
    // An option button or its Mode menu item: selects the mode and fills `List5` for it.
    void choose_mode(Mode mode);

    // The tokens of a calculation into the grid, one row each; the last row ends current.
    void load_tokens(const std::vector<CalculationToken>& tokens);
    // Cuts the grid back to its header row, as a calculation's grid is before its tokens load.
    void clear_tokens();

    // The user or an operation moves the current cell; the picker closes.
    void set_current_cell(int row, int col);

    // Double-click: on a token cell of column 0 switches to the row's mode (when the cell holds
    // a token), highlights the first entry beginning with the cell's text and shows the picker.
    // False when it does not open (another column, or no token row current).
    bool open_picker();
    bool picker_visible() const { return picker_visible_; }
    // The highlighted entry of `List5`, -1 for none; the highlight commits nothing.
    int highlighted() const { return List5.ListIndex(); }
    // The user selects an entry of `List5` while the picker shows.
    void commit_from_list(int index);
    // Enter in `Text5`. In a list mode with no entry highlighted nothing is written.
    void commit_from_box();
    void hide_picker() { picker_visible_ = false; }
    // What the open box holds goes into its row as Enter would put it, before a command reads the
    // grid, so that no command reads the row as it was before the typing. Only in "Value" mode:
    // in a list mode the box's text is no token.
    void take_open_box();

    // Whether the grid differs from the tokens last loaded or saved, or an open value box holds
    // other text than its row.
    bool has_unsaved_changes() const;
    // The grid as it is now is what the calculation holds (after a Save).
    void mark_saved();

    // Row operations of the "Controls" frame.
    void add_row();
    void delete_row();
    // Whether a row moved: the grid then takes the focus, for the arrow keys to go on from the
    // moved row.
    bool move_up();
    bool move_down();
    void copy();
    void paste();
    // Each token row's display text after one space, the open box taken first.
    QString display();

  private:
    void cut_to_header();
    void set_token(int row, int type, long long code, const QString& text);
    void swap_rows(int a, int b);
    void last_cell_current(Grid& grid);
    // The token rows 1..n, every column.
    QList<QStringList> token_rows() const;

    const ProgramState& state_;
    Mode mode_ = Mode::DataItem;
    bool picker_visible_ = false;
    QList<QStringList> saved_rows_;
};

}  // namespace kestran
