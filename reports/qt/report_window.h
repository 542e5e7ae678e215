#pragma once

#include <QDialog>
#include <QPrinter>
#include <QUrl>
#include <functional>
#include <memory>

#include "dialog_service.h"
#include "farm_report.h"
#include "mitigation_basket.h"
#include "page_printing.h"
#include "print_style.h"
#include "program_state.h"
#include "report_window_model.h"
#include "settings_store.h"
#include "tree_model.h"

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QRadioButton;
class QTabBar;
class QWebEngineView;

namespace kestran {

class MitigationBasketPanel;

// What the report window works on: the run's result grids (for CSV export and the option IDs of
// the "Select" links), the wizard's modifier tree (for Apply) and the folder of the pages.
struct ReportWindowInputs {
    ProgramState& state;
    ReportZoom& zoom;  // kept by the program from one report window to the next
    SettingsStore& store;
    DialogService& dialogs;
    FarmReportGrids grids;
    TreeModel& TreeView3;
    QString program_folder;
    // Shows a web address outside the window; the system's browser by default.
    std::function<void(const QUrl&)> open_external;
};

// The report pages' rule for narrow paper, told to each page before it is printed.
inline constexpr NarrowPaper kReportNarrowPaper{kNarrowPaperClass, kNarrowPaperMillimetres};

// The report window `Report1`: five tabs of report pages in one browser, the chart options, Sort
// by, text size, CSV export, printing and the mitigation basket. Shown modally by the report of a
// run; the basket's Apply closes it with `rerun_requested` set.
class Report1 : public QDialog {
    Q_OBJECT
  public:
    explicit Report1(ReportWindowInputs inputs, QWidget* parent = nullptr);
    ~Report1() override;

    QWebEngineView* WebBrowser1() const { return WebBrowser1_; }
    const ReportWindowModel& model() const { return model_; }
    MitigationBasket& basket() { return basket_; }

    // The tab shown, as the tab bar shows it (the mitigation tabs may be missing).
    void select_tab(ReportWindowModel::Tab tab);
    // Runs a link of the shown page as a click on it would.
    void run_link(const QUrl& url);

    // The printer that Page Setup and the print dialog set up, kept for the window's life.
    QPrinter& printer() { return printer_; }
    // Prints the shown page on that printer as it is set up; false when printing failed.
    bool print_shown_page();

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void build_menus(QWidget* menu_host);
    QWidget* build_bottom_frame();
    void show_current_page();
    void sync_chart_options();
    void set_text_size(int level);
    void set_sort_kind(int kind);
    void export_csv();
    void print_page();
    void print_preview();
    void page_setup();
    void apply_basket();

    ReportWindowInputs in_;
    ReportWindowModel model_;
    MitigationBasket basket_;
    QPrinter printer_;
    QTabBar* TabStrip1_ = nullptr;
    QWebEngineView* WebBrowser1_ = nullptr;
    QWidget* Frame4_ = nullptr;
    QRadioButton* Option1_ = nullptr;
    QRadioButton* Option2_ = nullptr;
    QRadioButton* Option3_ = nullptr;
    QRadioButton* Option4_ = nullptr;
    QRadioButton* Option5_ = nullptr;
    QMenu* mnuFile_ = nullptr;
    QMenu* mnuSort_ = nullptr;
    QAction* mnuSortAction_ = nullptr;
    QAction* mnuSortItems_[3] = {};
    QAction* mnuViewTsize_[kReportZoomLevels] = {};
    MitigationBasketPanel* Frame2_ = nullptr;
    bool zoom_taken_ = false;
};

}  // namespace kestran
