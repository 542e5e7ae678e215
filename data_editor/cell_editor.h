#pragma once

#include <QString>

#include "list_model.h"
#include "program_state.h"
#include "section_grids.h"

namespace kestran {

// The editor a column's header picks.
enum class CellEditorKind { None, List, Text, Notes, RefPicker, CaseStudyPicker };

// The cell editors and structure operations of the editor's grid pair, without widgets: the
// floating box over a cell (`Frame4`: `Text5` with the sorted list `List5` below it in list
// mode), the notes box (`Frame2`), the hand-over to the pickers and the buttons that change
// the grids' shape. Only the grids change; nothing is written to the database.
class CellEditor {
  public:
    // `modifiers` is `Combo2`; it follows the grid to the modifier of a clicked or opened
    // modifier column.
    CellEditor(ProgramState& state, SectionGrids& grids, ListModel& modifiers);

    // A character typed on the display grid: kept for the editor it opens.
    void set_pending_key(const QString& key) { pending_key_ = key.left(1); }
    const QString& pending_key() const { return pending_key_; }

    // Opens the editor for the display grid's current cell (double-click, Enter or a key).
    // Pickers get the cell's text in `id_list_buffer`; the window shows them and hands their
    // result to `apply_picker_result`.
    CellEditorKind open();
    // The editor open now. An editor belongs to the cell it was opened on: once the grid pair
    // is reloaded or reshaped (a tab, another component, "Add rows", a paste, an import, ...)
    // or its current cell moves, it is closed without committing, as a change of the current
    // cell closes it. So no choice ever lands in another grid or in a header. The window hands
    // whatever an editor holds to its cell before any command on the pair runs
    // (`close_for_command`), so nothing typed is lost to that closing.
    CellEditorKind kind() const;
    bool box_visible() const {
        return kind() == CellEditorKind::List || kind() == CellEditorKind::Text;
    }

    // The box (`Text5`) and the list (`List5`).
    const QString& box_text() const { return box_text_; }
    ListModel& list() { return list_; }
    // A change of the box's text; in text mode the cell follows at once.
    void set_box_text(const QString& text);
    // A key typed in the box in list mode (not Enter): the selection moves to the first item
    // beginning with the box's text and the key, letter case ignored.
    void type_ahead(const QString& key);
    // Enter in the box. In list mode with no item selected both cells stay as they were.
    void commit_enter();
    // The mouse released over the list: commits the selected item, if any.
    void commit_list_choice();

    // The notes box (`Text2`); the window hands over its text as it is typed.
    const QString& notes_text() const { return notes_text_; }
    void set_notes_text(const QString& text) { notes_text_ = text; }
    void notes_ok();
    void notes_cancel();

    // Before a command that changes, reloads, copies or writes out the grid pair, and before
    // the window closes: the notes box's text goes into its cell as "OK" puts it, and the box
    // over the cell closes as a change of the current cell closes it (what a text box typed is
    // in its cell already; a list's search text chooses nothing). So the command, and any
    // question it asks about the grid's changes, takes in everything typed. Whether an editor
    // was open.
    bool close_for_command();
    // The display grid takes no clicks or keys while the notes box is open.
    bool grid_enabled() const { return kind() != CellEditorKind::Notes; }

    // A picker's result: the IDs text into the current cell, or into that column of every data
    // row when `whole_column`. The ID grid is not touched.
    void apply_picker_result(const QString& ids, bool whole_column);

    // A click on the display grid (the current cell already moved there): closes the box
    // without committing; the status text and "Delete Modifier" follow the cell.
    void grid_click();
    // Any other change of the current cell.
    void current_cell_changed();
    const QString& status_text() const { return status_text_; }
    bool delete_modifier_enabled() const { return delete_modifier_enabled_; }

    // Structure operations ("Add rows", "Delete row", "Delete grid", "Add modifier >>",
    // "Delete Modifier").
    void add_row();
    void delete_row();
    void delete_grid();
    // Whether a column was added.
    bool add_modifier();
    void delete_modifier();

  private:
    // Index of the `Combo2` entry whose text is the header; -1 when none.
    int modifier_entry(const QString& header) const;
    void fill_list_for(const QString& header);
    void select_first_beginning_with(const QString& text);
    void write_choice();
    void close_box() { kind_ = CellEditorKind::None; }

    // Where the open editor was opened: the pair's count of reshapes then, and the cell.
    struct OpenedCell {
        int reshapes = -1;
        int row = 0;
        int col = 0;
    };

    ProgramState& state_;
    SectionGrids& grids_;
    ListModel& modifiers_;
    ListModel list_{true};
    CellEditorKind kind_ = CellEditorKind::None;
    OpenedCell opened_;
    QString pending_key_;
    QString box_text_;
    QString notes_text_;
    QString status_text_;
    bool delete_modifier_enabled_ = false;
};

}  // namespace kestran
