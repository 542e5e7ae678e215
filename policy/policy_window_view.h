#pragma once

#include <QString>
#include <functional>

#include "grid_exchange.h"
#include "policy_calculation.h"
#include "policy_pages.h"
#include "recent_projects.h"

namespace kestran {

struct ProgramState;

// What the policy window shows beyond the project itself: which options and panels are usable
// and visible, the tree, the status bar, the recent-projects menu and the entry frame of a new
// normalisation factor. The commands change it; the window draws it on `refresh`.
struct PolicyWindowState {
    bool options_enabled = false;  // `Option1`..`Option3`
    PolicyPanel panel = PolicyPanel::Page;
    QString selected_node;
    // How many times opening or creating a project has shown every node of the tree. The tree
    // expands all only when this grows; otherwise it keeps the branches the user folded.
    int tree_expansions = 0;
    bool timer_on = false;  // `Timer1`, one shot
    QString status_path;    // status panel 2
    // `DataSelectGrid` (a numbers project) shows in place of `WebBrowser2`.
    bool data_select_visible = false;
    // `Label6` and the light grey of `Label1`: the future row is usable.
    bool future_row_enabled = true;
    bool edit_commands_enabled = false;  // `mnuEdit`, toolbar "Copy" and "Paste"
    bool add_factor_visible = false;     // `Frame1`
    QString factor_title;                // `Text4`
    QString factor_value;                // `Text5`
    RecentPolicyMenu recent_menu;
};

enum class PrintCommand { Print, Preview, PageSetup };

// The data grid's current cell and the far corner of its selection.
struct GridSelection {
    int row = 1;
    int col = 0;
    int far_row = 1;
    int far_col = 0;
};

// The policy window as its commands see it. Pages go to the browsers through PolicyPageView.
class PolicyWindowView : public PolicyPageView {
  public:
    // Shows the project and the window state as they now are.
    virtual void refresh() = 0;
    virtual void print_page(Browser browser, PrintCommand command) = 0;
    // The notes box takes the focus with the caret after its text.
    virtual void focus_notes() = 0;
    // `Text4` or `Text5` takes the focus.
    virtual void focus_factor_field(const QString& control) = 0;
    virtual void set_busy(bool busy) = 0;
    virtual GridSelection data_selection() = 0;
    // Selects the block with its top-left cell current.
    virtual void select_data_block(const GridBlock& block) = 0;
    virtual QString clipboard_text() = 0;
    virtual void set_clipboard_text(const QString& text) = 0;
    virtual void close_window() = 0;
};

// The windows and services the policy window opens: the Farm Assessment Wizard (modal; it reads
// and resets the program state), the database search (modal), and the desktop's opener of a
// help page.
struct PolicyOpeners {
    std::function<void(ProgramState& state)> run_wizard;
    std::function<void()> show_search;
    std::function<void(const QString& file)> open_document;
};

}  // namespace kestran
