#pragma once

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <memory>

#include "list_view_sort.h"
#include "progress_page.h"
#include "quantities_grid_view.h"
#include "selection_tree_view.h"
#include "wizard_session.h"

namespace kestran {

// The farm assessment wizard: five steps (enterprises, components, modifying variables,
// quantities, mitigation options) over one WizardSession, the button row, the two-panel status
// bar, the progress page and the File and Tree menus. Shown with exec(); an open assessment file
// is read unattended a moment after the window appears, Save and Save As greyed until it has
// been.
class ProfWiz1 : public QDialog {
  public:
    ProfWiz1(ProgramState& state, DialogService& dialogs, SettingsStore& settings,
             ReportDisplay* report, QWidget* parent = nullptr);
    ~ProfWiz1() override;

    WizardSession& session() { return *session_; }

    // Fits the column widths to the controls' current widths.
    void Sizecontrols();

    void reject() override;
    void done(int result) override;

  protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* step_frame(const QString& name, const QString& title_name, const QString& title,
                        const QString& instruction_name, const QString& instruction,
                        QWidget* control);
    QWidget* build_step5();
    QWidget* build_button_row();
    void build_menus();
    void place_window();
    void show_state();
    void show_step5_lists();
    void sort_component_rows();
    void set_running(bool running);
    void Timer1_Timer();
    void tree_menu(int mode);
    void ListView1_item_changed(QTreeWidgetItem* item);
    void List5_item_changed(QListWidgetItem* item);

    // The selection trees' pictures, each drawn once for all three trees and every rebuild.
    WindowIcons tree_pictures_;
    ProgressPage* progress_ = nullptr;
    std::unique_ptr<WizardSession> session_;
    QStackedWidget* stack_ = nullptr;
    QWidget* frames_[5] = {};
    SelectionTreeView* trees_[3] = {};
    QuantitiesGridView* MSFlexGrid2_ = nullptr;
    QCheckBox* Check7_ = nullptr;
    QCheckBox* Check1_ = nullptr;
    QLabel* Label10_ = nullptr;
    QLabel* Label7_ = nullptr;
    QTreeWidget* ListView1_ = nullptr;
    QListWidget* List5_ = nullptr;
    QPushButton* Command8_ = nullptr;
    QPushButton* Command15_ = nullptr;
    QPushButton* Command16_ = nullptr;
    QLineEdit* Text1_ = nullptr;
    QLabel* panel1_ = nullptr;
    QLabel* panel2_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QMenu* file_menu_ = nullptr;
    QAction* save_ = nullptr;
    QAction* save_as_ = nullptr;
    QMenu* tree_menu_ = nullptr;
    ListViewSort sort_;
    bool timer_pending_ = false;
    bool shown_once_ = false;
    bool showing_ = false;
};

}  // namespace kestran
