#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "dialog_service.h"
#include "page_writer.h"
#include "program_state.h"
#include "split_report.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QWebEngineView;

namespace kestran {

// "Policy Scenario Builder" (`SplitReport`), shown maximised: two panes with their titles,
// scenario buttons and browsers, the splitter `Picture4` between them, the step buttons and the
// status bar. Everything it does is the logic's; the form lays out, forwards clicks and shows
// pages. Its pages show no context menu; web addresses open outside the program.
class SplitReportWindow : public QWidget, private SplitReportView {
    Q_OBJECT
  public:
    struct Setup {
        ProgramState* state = nullptr;
        DialogService* dialogs = nullptr;
        // Where the pages are written and read: the program folder.
        QString folder;
        PageStamp stamp = PageStamp::program();
        // The scenario's tables for its page; the default reads the file as the main window's
        // summary does.
        ScenarioTablesReader read_scenario;
        // The farm assessment wizard in edit mode; the default does nothing.
        std::function<void()> run_wizard;
        // Web addresses; the default is the desktop's browser.
        std::function<void(const QUrl&)> open_web;
    };

    explicit SplitReportWindow(Setup setup, QWidget* parent = nullptr);
    ~SplitReportWindow() override;

    SplitReport& logic() { return *report_; }

    // The form's layout routine, in the design's twips.
    void Sizecontrols();

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void show_page(int scenario, const QString& path) override;
    void set_buttons_enabled(bool enabled) override;

    void build_widgets();
    QPushButton* button(QWidget* frame, const char* name, const QString& caption);
    void run_step(void (SplitReport::*step)());
    void centre_splitter();

    Setup setup_;
    PageWriter writer_;
    std::unique_ptr<SplitReport> report_;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QWidget* Frame1 = nullptr;
    QWidget* Frame2 = nullptr;
    QWidget* Frame3 = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;
    QWebEngineView* WebBrowser2 = nullptr;
    QFrame* Picture4 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QProgressBar* ProgressBar_Mit1 = nullptr;
    QProgressBar* ProgressBar2 = nullptr;
    std::vector<QPushButton*> live_buttons_;

    bool dragging_ = false;
    int grab_offset_ = 0;
};

}  // namespace kestran
