#pragma once

#include <QString>

#include "builder_commands.h"
#include "page_writer.h"
#include "policy_calculation.h"
#include "policy_project.h"
#include "policy_window_view.h"
#include "recent_projects.h"

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;

// What the policy window's commands are given besides the view.
struct PolicyCentralParts {
    ProgramState& state;
    DialogService& dialogs;
    SettingsStore& settings;
    PolicyCalculation& calculation;
    PolicyOpeners openers;
    QString program_folder;
    PageStamp stamp = PageStamp::program();
    RecentFileFacts file_facts = system_file_facts();
    WritableCheck writable = path_is_writable;
};

inline const QString kSaveChangesText =
    QStringLiteral("Would you like to save changes to your policy project?");
inline const QString kSaveChangesTitle = QStringLiteral("Save");
// A results node or Calc while no project is open.
inline const QString kNothingToCalculateText = QStringLiteral(
    "No policy project file or database currently selected.\n\nThere is nothing to calculate: "
    "open a project with File, Open Project, or create one with File, New Project.");
inline const QString kProjectDialogSaveTitle = QStringLiteral("Save KESTRAN Policy Project As...");
inline const QString kProjectDialogOpenTitle = QStringLiteral("Open KESTRAN Policy Project");
inline const QString kProjectFilter = QStringLiteral("KESTRAN Policy Project (*.kpp)");
inline const QString kFarmDialogTitle = QStringLiteral("Open Farm Assessment");
inline const QString kFarmFilter = QStringLiteral("KESTRAN Farm Assessment (*.kmd)");
inline const QString kExcelSaveTitle = QStringLiteral("Save Excel file");
inline const QString kExcelOpenTitle = QStringLiteral("Open Excel file");
inline const QString kExcelFilter = QStringLiteral("Excel (*.xlsx)");
inline const QString kProformaMismatchText = QStringLiteral(
    "There is a mismatch between the structure of the Excel file and the data grid displayed. "
    "Please check your data.");
inline const QString kCannotImportTitle = QStringLiteral("Cannot import");
inline const QString kMissingDataTitle = QStringLiteral("Missing data");
inline const QString kFactorTitleMissingText =
    QStringLiteral("Please enter a title for this normalisation factor");
inline const QString kFactorValueMissingText =
    QStringLiteral("Please enter a value (tCO2e) for this normalisation factor");
inline const QString kFactorValueRefusedText = QStringLiteral(
    "The value (tCO2e) of this normalisation factor must be a number, not \"%1\": %2.");

// The policy window (`PolicyCentral`) without widgets: the project it works on, what it shows
// besides, and every command of its menus, toolbar, page links and scenario builder. The window
// forwards its events here and draws `window` and `project` on the view's `refresh`.
class PolicyCentralModel {
  public:
    PolicyCentralModel(PolicyCentralParts parts, PolicyWindowView& view);

    PolicyProject project;
    PolicyWindowState window;

    // The decimal separator typed numbers use.
    QChar decimal_separator() const;

    // Loading and closing. `form_load` shows the welcome page, or with `policy_project_path`
    // set loads that project as the program's start does. `query_unload` asks about unsaved
    // changes: false keeps the window open (Cancel, or a save that failed, or a request that
    // came while the question, or the save it started, was still open: that one close answers
    // for both).
    void form_load();
    bool query_unload();
    void timer_fired();

    // File menu, toolbar and page links.
    void file_new();
    void file_open();
    bool open_pfile(const QString& path);
    void open_recent(int entry);
    bool file_save();
    bool file_save_as();
    void file_close();
    void print(PrintCommand command);
    void show_me();
    void farm_assessment_wizard();
    void database_search();
    void toolbar_click(const QString& key);
    // True when the browser should load `url`; false when it named a command, which has run.
    bool link_clicked(const QString& url);
    // A node chosen in the project tree (a click, a key, a page link): false when it is refused
    // (a calculation runs, or a results node without a project) and the page stays.
    bool select_node(const QString& key);
    // The next or previous rows of the results page's paged table.
    void turn_rows(bool next);
    void show_notes();
    void close_notes();

    // Scenario builder.
    void import_baseline();
    void import_future();
    void create_baseline();
    void create_future();
    void edit_baseline();
    void edit_future();
    void duplicate();
    void option_click(const QString& type);
    void load_from_settings();

    // Data grid, data-item selection, clipboard and proforma.
    void cell_edited(int row, int col, const QString& text);
    void editor_closed(int row, int col, const QString& text);
    // The cell editor dropped `text`, a value the cell may not hold (typed, pasted or dropped).
    void typed_value_refused(int row, int col, const QString& text);
    void data_select_click(int row, int col);
    void copy();
    void paste();
    void create_proforma();
    void import_proforma();

    // Normalisation factors.
    void add_factor_show();
    void add_factor_cancel();
    void add_factor_confirm();
    // Removes the factor grid's current row.
    void delete_factor();
    void factor_click(int row, int col);

  private:
    PolicyPageContext page_context();
    ScenarioBuilderServices builder_services();
    bool ask_to_save_changes();
    // Why the project file at `path` cannot be opened (missing, not a project, damaged, in use,
    // keeping a change cut short, not writable), told in one message; true when refused. Every
    // way in asks it before the file is read whole.
    bool project_file_refused(const QString& path);
    // The scenario Edits read the project the window holds, which another program may have
    // replaced or damaged since it was opened: it is taken in only as an opening would take it,
    // or refused in the opening's words, and nothing is changed or written. The window keeps its
    // own version of the project, which a Save can put back. True when refused.
    bool held_project_refused();
    bool create_project_file(const QString& path);
    void remember(const QString& path);
    void refresh_recent_menu();
    void show_project_page();
    void node_click(const QString& key);
    void show_builder_page();
    void show_type_controls();
    bool load_project(PolicyProject& into, const QString& path);
    void set_scenario_buttons(bool on);
    void snapshot_data_grid();
    // The data grid of the scenarios as they stand, the typed values of the snapshot carried.
    CarriedValues rebuild_data_grid();
    void rebuild_for_import(const QString& scenario);
    void save_import();
    QString ask_farm_file();
    bool farm_file_refused(const QString& path);
    void run_wizard_for(int scenario, bool create);
    void refuse_values(const std::vector<RefusedCell>& cells, const QString& title);

    PolicyCentralParts parts_;
    PolicyWindowView& view_;
    PageWriter writer_;
    // While the question about unsaved changes (or the save it started) is open.
    bool asking_to_save_ = false;
};

}  // namespace kestran
