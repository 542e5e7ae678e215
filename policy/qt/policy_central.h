#pragma once

#include <QDeadlineTimer>
#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "kept_focus.h"
#include "policy_central_model.h"

class QAction;
class QProgressBar;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedLayout;
class QStackedWidget;
class QTableView;
class QToolBar;
class QTreeWidget;
class QWebEngineView;

namespace kestran {

class DataGridModel;
class PageCover;
class RunProgress;
class SplitterBar;
class TickGridModel;

// Makes the policy calculation the window works with, given the view its pages go to and the
// display of its progress (`ProgressBar2` and the wait pointer).
using PolicyCalculationFactory =
    std::function<std::unique_ptr<PolicyCalculation>(PolicyPageView& view, RunProgress& progress)>;

// What opening the policy window needs.
struct PolicyCentralSetup {
    ProgramState& state;
    DialogService& dialogs;
    SettingsStore& settings;
    PolicyOpeners openers;
    QString program_folder;
    PolicyCalculationFactory make_calculation;
};

// The policy window `PolicyCentral`: a thin maximised dialog over `PolicyCentralModel`, with its
// menus, `Toolbar1`, the project tree, the splitter, the page browser and the scenario builder,
// data and notes panels. Loaded afresh for each opening; `exec` shows it modally.
class PolicyCentral : public QDialog, public PolicyWindowView {
  public:
    explicit PolicyCentral(PolicyCentralSetup setup, QWidget* parent = nullptr);
    ~PolicyCentral() override;

    PolicyCentralModel& model() { return *model_; }

    // The printer that Page Setup and the print dialog set up, kept for the window's life.
    QPrinter& printer() { return printer_; }
    // Prints the page `browser` shows, once loaded, on that printer as it is set up; false when
    // printing failed.
    bool print_shown_page(Browser browser);

    // PolicyWindowView
    void show_page(Browser browser, const QString& path) override;
    void show_waiting_page(Browser browser, const QString& path) override;
    void refresh() override;
    void print_page(Browser browser, PrintCommand command) override;
    void focus_notes() override;
    void focus_factor_field(const QString& control) override;
    void set_busy(bool busy) override;
    GridSelection data_selection() override;
    void select_data_block(const GridBlock& block) override;
    QString clipboard_text() override;
    void set_clipboard_text(const QString& text) override;
    void close_window() override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build_menus();
    void build_toolbar();
    QWidget* build_page_place();
    QWidget* build_builder();
    QWidget* build_data_panel();
    QWidget* build_notes_panel();
    void build_tree();
    void refresh_tree(const PolicyWindowState& w);
    // Shows the panel of the pane that holds `panel`.
    void show_panel(QWidget* panel);
    void place_splitter(int left_twips);
    void size_columns();
    void refresh_data_grid();
    // Tells the page lifecycle of the browser's loads and drawing, and shows `WebBrowser1` in
    // the pane once the page it was asked for has loaded.
    void follow_page_loads(QWebEngineView* view, int browser);
    // Shows the pane's page browser; coming back from another panel, covered until its page has
    // drawn in view.
    void show_browser_pane();
    // The page of `browser` has drawn in view: the pane's cover is lifted.
    void page_drawn(int browser);
    // Raises the cover over the pane's page browser and shows the pane.
    void cover_browser();
    QWebEngineView* view_of(Browser browser) const;
    static int index_of(Browser browser);
    // A stopped renderer reloads its page once, then the pane says why it is empty.
    void explain_stopped_renderer(QWebEngineView* view, int browser);
    void grid_key(QKeyEvent* event);
    void lock_for_run(bool locked);
    bool closing_refused();

    std::unique_ptr<RunProgress> progress_;
    std::unique_ptr<PolicyCalculation> calculation_;
    std::unique_ptr<PolicyCentralModel> model_;
    bool syncing_ = false;
    bool closing_checked_ = false;
    // While the cover draws the waiting page, the browser's own drawing of it leaves the cover
    // up: the page asked for next lifts it.
    bool waiting_page_covered_ = false;
    QPrinter printer_;
    // Where a print that failed is told.
    DialogService& dialogs_;

    QAction* mnuEdit_ = nullptr;
    QAction* mnuFileTemp_[4] = {};
    QAction* s6_ = nullptr;
    QAction* copy_button_ = nullptr;
    QAction* paste_button_ = nullptr;
    std::vector<QAction*> commands_;
    QToolBar* Toolbar1_ = nullptr;
    QProgressBar* ProgressBar2_ = nullptr;
    int run_locks_ = 0;
    // Where the keyboard was when the window was locked, to go back there after.
    std::optional<KeptFocus> focus_before_run_;
    std::optional<KeptFocus> focus_while_busy_;  // the data grid hidden by a proforma command
    QTreeWidget* TreeView1_ = nullptr;
    int tree_expansions_shown_ = 0;
    SplitterBar* Picture4_ = nullptr;
    QStackedWidget* panels_ = nullptr;
    QWidget* page_place_ = nullptr;
    QStackedLayout* page_stack_ = nullptr;
    PageCover* page_cover_ = nullptr;
    QWebEngineView* WebBrowser1_ = nullptr;
    QWebEngineView* WebBrowser2_ = nullptr;
    QGroupBox* Frame5_ = nullptr;
    QGroupBox* Data_Frame_ = nullptr;
    QGroupBox* NotesFrame_ = nullptr;
    QGroupBox* Frame1_ = nullptr;
    QStackedWidget* summary_ = nullptr;
    QRadioButton* Option_[3] = {};
    QButtonGroup* options_ = nullptr;
    std::map<QString, QPushButton*> buttons_;
    QLabel* Label1_ = nullptr;
    QLabel* Label2_ = nullptr;
    QLabel* Label6_ = nullptr;
    QLabel* status_panel1_ = nullptr;
    QLabel* status_path_ = nullptr;
    QLineEdit* Text4_ = nullptr;
    QLineEdit* Text5_ = nullptr;
    QPlainTextEdit* Text1_ = nullptr;
    QTableView* MSFlexGrid3_ = nullptr;
    QTableView* DataSelectGrid_ = nullptr;
    QTableView* FixedModsData_ = nullptr;
    TickGridModel* factors_model_ = nullptr;
    TickGridModel* data_select_model_ = nullptr;
    DataGridModel* data_model_ = nullptr;
    // The selection grid whose click is being handled: its view is still handling the click, so
    // a refresh shows its tick in place.
    TickGridModel* clicked_ticks_ = nullptr;
};

}  // namespace kestran
