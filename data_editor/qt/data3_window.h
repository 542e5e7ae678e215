#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

#include "cell_editor.h"
#include "copy_paste.h"
#include "create_by_name.h"
#include "data3_frame.h"
#include "tree_widgets.h"
#include "window_icons.h"
#include "window_memory.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QSplitter;
class QTabBar;
class QTableView;
class QTreeWidget;

namespace kestran {

class DialogService;
class GridTableModel;
class SettingsStore;

// What a picker hands back: the IDs text, and whether it goes to every data row.
struct PickerResult {
    QString ids;
    bool whole_column = false;
};
// A picker (references, case-study options) shown over the editor; nothing when cancelled.
using Picker = std::function<std::optional<PickerResult>(QWidget* parent)>;

// The role of a tree item's picture number (1 component, 2 sub-component, 3 linked).
constexpr int kPictureRole = kNodeImageRole;

// The component data editor window "Data Input": a thin form over `Data3Frame`, `CellEditor`
// and `GridClipboard`. Controls carry their classic names as object names.
class Data3Window : public QDialog {
  public:
    Data3Window(ProgramState& state, Data3Memory& memory, SettingsStore& settings,
                DialogService& dialogs, QWidget* parent = nullptr);
    ~Data3Window() override;

    Data3Frame& frame() { return frame_; }
    CellEditor& cell_editor() { return editor_; }
    // The pickers of the "Ref" and "Case studies" cells; a cell without one opens nothing.
    Picker ref_picker;
    Picker case_study_picker;

    // The components editor's road: level "2nd", the tree searched for the name, the
    // component loaded.
    void open_on_component(const QString& component_name);
    // Shows every model's state in the widgets.
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

  private:
    class LoadProgress;

    void build();
    void open_cell_editor();
    // On a change of the current cell the box over the cell closes without taking a list's
    // search text.
    void leave_cell();
    // Every command that changes, reloads, copies or writes out the grid pair runs through
    // here, and so does the window's closing: an open editor hands what it holds to its cell
    // first (`CellEditor::close_for_command`: the notes box's text as "OK" puts it) and is
    // hidden, so that the command acts on everything typed and no question or message shows
    // with an editor still open. The window then shows the command's outcome.
    void grid_command(const std::function<void()>& command);
    void place_cell_editor();
    // Shows or hides the box over the cell (`Frame4`) or the notes box (`Frame2`).
    void show_editor(QWidget* editor, bool visible);
    void choose_combo(QComboBox* combo, ListModel& list, int index);
    // Size and place from the screen, as the window opens.
    void place_on_screen();
    // The columns take their shares of the grid by their headers, all of them in view.
    void apply_column_widths();
    // Status bar panel 1 as wide as the left pane, up to the splitter bar.
    void fit_status_panel1();

    ProgramState& state_;
    Data3Memory& memory_;
    SettingsStore& settings_;
    DialogService& dialogs_;
    Data3Frame frame_;
    CellEditor editor_;
    GridClipboard clipboard_;
    std::unique_ptr<GridTableModel> grid_model_;
    WindowIcons tree_pictures_;

    QLineEdit* text1_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QComboBox* combo5_ = nullptr;
    QComboBox* combo4_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QSplitter* splitter_ = nullptr;
    QWidget* splitter_bar_ = nullptr;  // the splitter's handle, `Picture4`'s bar
    QTabBar* tabs_ = nullptr;
    QTableView* grid_ = nullptr;
    QWidget* grid_room_ = nullptr;  // the grid's viewport, whose width the columns share
    QFrame* frame4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QListWidget* list5_ = nullptr;
    QFrame* frame2_ = nullptr;
    QPlainTextEdit* text2_ = nullptr;
    QRadioButton* copy_options_[4] = {};
    QLabel* status1_ = nullptr;
    QLabel* status2_ = nullptr;
    QWidget* delete_modifier_ = nullptr;
    QProgressBar* progress_bar_ = nullptr;
    std::unique_ptr<LoadProgress> load_progress_;
    std::function<void()> html_display_;
    bool refreshing_ = false;
    // While a click on the grid is handled: the view is still handling it, so the refresh shows
    // the cells again without resetting the grid's model.
    bool grid_clicked_ = false;
};

// Opens the component data editor modally, on the tab and component remembered in
// `state.data3`; with a component name, on that component as the components editor opens it.
// "Ref" cells open the reference picker, "Case studies" cells the case studies picker, whose
// "New" buttons use `create`.
void show_data3(ProgramState& state, SettingsStore& settings, DialogService& dialogs,
                QWidget* parent, const QString& component_name = {}, CreateByName create = {});

}  // namespace kestran
