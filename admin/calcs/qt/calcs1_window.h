#pragma once

#include <QDialog>
#include <memory>

#include "busy_indicator.h"
#include "calcs1.h"
#include "window_icons.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class QTextEdit;
class QLabel;
class QTreeWidget;

namespace kestran {

class GridTableModel;

// The calculation editor window "Calculations": a thin form over `Calcs1`. Controls carry their
// classic names as object names; the picker `Frame4` floats over the current cell of the
// equation grid, and a right click on the grid pops up the Mode menu.
class Calcs1Window : public QDialog, private BusyIndicator {
  public:
    Calcs1Window(const ProgramState& state, DialogService& dialogs, Calcs1Windows windows,
                 QWidget* parent = nullptr);
    ~Calcs1Window() override;

    Calcs1& model() { return model_; }
    // Shows the model's state in the widgets.
    void refresh();
    void Sizecontrols();

    // Every way of closing (the close box, Escape, "Close", File > Close) asks first about an
    // equation not saved.
    void done(int result) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void build();
    void build_controls_frame();
    void refresh_grid();
    void open_picker();
    void place_picker();
    // The picker's list entry `row` goes into the equation's row, and the picker closes.
    void commit_picker_entry(int row);
    void choose_mode(EquationEditor::Mode mode);
    // The wait pointer on this window alone.
    void set_busy(bool busy) override;

    Calcs1 model_;
    std::unique_ptr<GridTableModel> grid_model_;
    bool refreshing_ = false;
    // The tree's four pictures, made once for every search's nodes.
    WindowIcons tree_pictures_;

    QWidget* client_ = nullptr;
    QLineEdit* text3_ = nullptr;
    QComboBox* combo3_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* tree_hint_ = nullptr;  // over the empty tree: how to fill it, or why it is empty
    QFrame* frame2_ = nullptr;
    QFrame* frame5_ = nullptr;
    QFrame* picture4_ = nullptr;
    QListWidget* list1_ = nullptr;
    QCheckBox* check1_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QTextEdit* text2_ = nullptr;
    QPushButton* command4_ = nullptr;
    QPushButton* command11_ = nullptr;
    QPushButton* command12_ = nullptr;
    QTableView* grid_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    QRadioButton* options_[4] = {};
    QFrame* frame4_ = nullptr;
    QLineEdit* text5_ = nullptr;
    QListWidget* list5_ = nullptr;
    QMenu* mode_menu_ = nullptr;
};

// Opens the calculation editor modally. The listing opens from its View menu unless `windows`
// brings its own; the create-by-name dialog, the data editor and the data-item editor come
// from the caller.
void show_calcs1(const ProgramState& state, DialogService& dialogs, QWidget* parent,
                 Calcs1Windows windows = {});

}  // namespace kestran
