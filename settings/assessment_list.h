#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;

// One row of the assessment list `ListView1`, by its columns.
struct AssessmentRow {
    enum Column { Name, Farm, Emissions, Sequestration, Location, Modified, DateSort, Count };
    std::array<QString, Count> cells;
    const QString& operator[](Column c) const { return cells[c]; }
};

// What the assessment list asks of the windows around it.
struct AssessmentListHooks {
    // Shows the wizard modal; it returns when the wizard closes.
    std::function<void()> show_wizard;
    // The main window ghosts (false) or un-ghosts (true) its edit and run commands.
    std::function<void(bool)> assessment_available;
    // Opens a folder in the desktop's file manager.
    std::function<void(const QString&)> open_folder;
};

// The assessment list `OpenModel` without its window: the rows of the known assessment files
// (table `Files` of the assessment-list database), their selection, and the commands.
class AssessmentList {
  public:
    enum class SearchField { Assessment, Farm };

    AssessmentList(ProgramState& state, SettingsStore& store, DialogService& dialogs,
                   AssessmentListHooks hooks);

    // The window's opening: forgets the name to reselect, then refreshes.
    void open();
    // `filelist`: reads the matching rows, drops those whose file is gone (from the list and the
    // table), fills and aligns the totals, reselects and updates the selection state.
    void refresh();

    const std::vector<AssessmentRow>& rows() const { return rows_; }
    bool is_selected(int index) const { return selected_[index]; }
    // The list's selected item (the one single-file commands use), -1 when none.
    int current() const { return current_; }
    void set_selection(const std::vector<int>& indexes, int current);
    // A click on a row.
    void click(int index);
    void select_all();
    // The location the status bar's first panel shows.
    const QString& status_text() const { return status_text_; }

    // The selected-row count; Run and Data (and their menu items) need one or more.
    int update_selection_state();
    bool run_enabled() const { return run_enabled_; }

    // Commands. Run, Edit data and Open (the row) make the file the current assessment; the row's
    // file must open as one, else its message is shown and the list refreshed. `open_selected`
    // is true when the window closes. File > Open (`open_file`) lists a farm file without opening
    // it; one that no opening would take (`farm_file_refusal`) is refused with its message.
    void new_assessment();
    void open_file();
    void run_selected();
    void edit_data();
    bool open_selected();
    void open_containing_folder();
    void remove();
    void save_as();
    // "Show this dialog when the program starts": the program's choice follows the file, so it
    // changes only when the settings file takes it.
    void set_show_at_start(bool checked);
    bool show_at_start() const;

    // The search row.
    QString search_text;
    SearchField search_field = SearchField::Assessment;
    bool search_row_visible = false;
    void search_all();

    // A header click: flips the one direction of the whole list and sorts by the column, the
    // date column by its hidden sortable twin.
    void header_clicked(int column);
    bool sorted() const { return sorted_; }
    bool ascending() const { return ascending_; }

    // The row aligned totals' text of one saved total (-99 is "Not calculated").
    static QString total_text(double total, QChar decimal_separator);
    // Pads the cells of one column with leading blanks so their whole parts line up.
    static void align_column(std::vector<AssessmentRow>& rows, AssessmentRow::Column column,
                             QChar decimal_separator);

  private:
    void reselect();
    void apply_sort();
    // Makes the row's file the current assessment; false when it cannot be opened.
    bool open_row(int index);
    bool row_file_missing(int index);

    ProgramState& state_;
    SettingsStore& store_;
    DialogService& dialogs_;
    AssessmentListHooks hooks_;
    std::vector<AssessmentRow> rows_;
    std::vector<bool> selected_;
    int current_ = -1;
    QString reselect_name_;
    QString status_text_;
    bool run_enabled_ = false;
    bool sorted_ = false;
    bool ascending_ = true;
    AssessmentRow::Column sort_column_ = AssessmentRow::DateSort;
};

}  // namespace kestran
