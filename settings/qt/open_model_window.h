#pragma once

#include <QDialog>

#include "assessment_list.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QWidget;

namespace kestran {

// The assessment list window `OpenModel`: menus, toolbar, search row and the list over an
// AssessmentList.
class OpenModelWindow : public QDialog {
    Q_OBJECT
  public:
    OpenModelWindow(AssessmentList& list, bool show_at_start, QWidget* parent = nullptr);

    void refresh();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void size_columns();
    void show_rows();
    void take_selection();
    void show_selection_state();
    void toggle_search_row();
    void run_search();

    AssessmentList& list_;
    QTableWidget* ListView1;
    QWidget* search_row_;
    QLineEdit* Text2;
    QRadioButton *by_assessment_, *by_farm_;
    QAction *find_, *search_toolbar_, *run_, *data_, *menu_run_, *menu_data_;
    QStatusBar* status_;
    bool showing_ = false;
};

}  // namespace kestran
