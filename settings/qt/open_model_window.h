#pragma once

#include <QDialog>
#include <QIcon>
#include <vector>

#include "assessment_list.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStatusBar;
class QTableWidget;
class QToolBar;
class QWidget;

namespace kestran {

// Where a picture of the window's menus goes: the menu, the item's place in it (separators
// counted) and the picture's number ("listN.png" of the graphics folder).
struct ListMenuPicture {
    int menu;
    int item;
    int picture;
};
const std::vector<ListMenuPicture>& list_menu_pictures();

// The assessment list window `OpenModel`: menus with their pictures on white, the toolbar with
// its pictures, search row, the list with a picture on each row, and a two-panel status bar,
// over an AssessmentList. The pictures come from `graphics_folder`.
class OpenModelWindow : public QDialog {
    Q_OBJECT
  public:
    OpenModelWindow(AssessmentList& list, bool show_at_start, const QString& graphics_folder,
                    QWidget* parent = nullptr);

    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
    QLabel* status_panel1_;
    QIcon row_picture_;
    bool showing_ = false;
};

}  // namespace kestran
