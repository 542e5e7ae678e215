#pragma once

#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "grid.h"
#include "list_model.h"

namespace kestran {

class DialogService;
class PageWriter;
struct ProgramState;
struct CoreLookupTables;

// Where the scenario comparison form shows its pages (`WebBrowser1` for scenario 1,
// `WebBrowser2` for scenario 2 and the steps' results) and how it shows that a step runs.
class SplitReportView {
  public:
    virtual ~SplitReportView() = default;
    virtual void show_page(int scenario, const QString& path) = 0;
    // The buttons are disabled while a step runs and enabled again when it ends.
    virtual void set_buttons_enabled(bool enabled) = 0;
};

// Writes the items table and the data values table of a farm assessment into a page.
using ScenarioTablesWriter = std::function<void(PageWriter& page)>;
// Reads the farm assessment file at `current_assessment_path` for its page; throws DatabaseError
// when the file cannot be read.
using ScenarioTablesReader = std::function<ScenarioTablesWriter(const ProgramState& state)>;

struct SplitReportServices {
    ProgramState& state;
    DialogService& dialogs;
    PageWriter& writer;
    SplitReportView& view;
    // The folder the pages are written into.
    QString program_folder;
    ScenarioTablesReader read_scenario;
    // Shows the farm assessment wizard modally; it edits the file at `current_assessment_path`.
    std::function<void()> run_wizard;
};

struct ProgressBarState {
    int Max = 100;
    int Value = 0;
};

// What a link of the form's pages asks for: a web address (its scheme written "http") goes
// ahead, an address ending in "xx1" or "xx2" (any letter case) runs Open or Create of the
// pane's scenario, anything else is loaded.
enum class SplitReportLink { Navigate, WebAddress, Open, Create };
SplitReportLink split_report_link(const QString& url);

// The scenario comparison form "Policy Scenario Builder" without its widgets: two farm
// assessment files side by side (scenario 1 the baseline, scenario 2 the future), their pages,
// and the steps that derive a comparison's working data into the form's hidden grids and lists.
// The status panels are the only record of the open files. Every step reads a file only after
// checking it, builds its results apart and puts them in place whole: a step that cannot read
// a file shows one message and changes nothing.
class SplitReport {
  public:
    explicit SplitReport(SplitReportServices services);

    // Form load: both intro pages, with their Open and Create links.
    void intro_html();
    // `Command3` / `Command6`: asks for a farm assessment file and shows it in the pane.
    void open_scenario(int scenario);
    // The same for a chosen path; false when the file cannot be read (one message, nothing
    // changed).
    bool open_scenario_file(int scenario, const QString& path);
    // `Command4`, `Command7` and the "xx2" links.
    void create_scenario();
    // `Command9` / `Command10`: the wizard in edit mode on the pane's file.
    void edit_scenario(int scenario);
    // Before a pane's browser follows `url`: runs a link command and answers whether the
    // browser goes on.
    bool before_navigate(int scenario, const QString& url);

    // The steps, `Command11` "Get Data", `Command13` "Compare", `Command14` "Data items",
    // `Command12` "Fixed mod 1" and `Command15` "Fixed mod 2". No step runs while another does.
    void get_data();
    void compare();
    void data_items();
    void fixed_mod_1();
    void fixed_mod_2();

    // `StatusBar1`'s panels 1 and 2: the full paths of the scenario files.
    const QString& panel(int scenario) const { return panels_[index(scenario)]; }

    Grid CompGridID{2, 11};
    Grid ModGridDiff{2, 11};
    Grid FixedModsData{2, 11};
    Grid MSFlexGrid2{2, 11};
    Grid SortGrid1{2, 2};
    ListModel List4;
    ListModel DataItemList;
    ListModel ClsList;
    ListModel Modcentral;
    std::array<ListModel, 12> ModCls;
    ListModel List2;
    ListModel ListModVar;
    ListModel List3;
    ProgressBarState ProgressBar_Mit1;
    ProgressBarState ProgressBar2;

  private:
    struct ClassSetLists;
    struct Variations;

    static int index(int scenario) { return scenario == 2 ? 1 : 0; }
    QString page_path(int scenario) const;
    // Opens a pane's page, writes its head, `body` and its end, and shows it; a page that
    // cannot be written is named in one message.
    void write_page(int scenario, const std::function<void(PageWriter&)>& body, bool footer);
    void write_result_page(const std::vector<const Grid*>& grids);
    // The path of the pane's file when it holds a farm assessment; otherwise one message.
    std::optional<QString> checked_file(int scenario);
    void run_step(const std::function<void()>& step);

    // Helpers of one step, which takes the core's lookup tables once for all its rows.
    ClassSetLists class_set_lists(const CoreLookupTables& tables, const QString& class_set) const;
    static void enumerate(const CoreLookupTables& tables, const ClassSetLists& lists,
                          long long component, bool sorted_keys, Variations& into);
    void keep(ClassSetLists lists, Variations& variations);

    SplitReportServices services_;
    std::array<QString, 2> panels_;
    bool running_ = false;
};

}  // namespace kestran
