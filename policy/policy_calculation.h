#pragma once

#include <QString>

#include "grid.h"
#include "policy_project.h"

namespace kestran {

// The panels of the policy window's right pane.
enum class PolicyPanel {
    Page,     // `WebBrowser1` with a page
    Builder,  // `Frame5`, the scenario builder
    Data,     // `Data_Frame`, the data grid
    Notes     // `NotesFrame`
};

// What a click on a node of the project tree shows, and whether Copy and Paste (the Edit menu
// and the toolbar's two buttons) are usable with it.
struct PolicyNodePanel {
    PolicyPanel panel = PolicyPanel::Page;
    bool edit_commands_enabled = false;
};

// What the policy window needs of the policy calculation: the tree's node click (a results node
// calculates first while the results are stale, and shows its page), the variation rows of the
// data grid, whether a calculation is running (the window takes no command then), the
// normalisation factors of the settings and the annual-cost score of a class.
class PolicyCalculation {
  public:
    virtual ~PolicyCalculation() = default;
    virtual PolicyNodePanel node_click(PolicyProject& project, const QString& key) = 0;
    virtual void generate_fixed_mod_variations(PolicyProject& project) = 0;
    virtual bool running() const = 0;
    virtual void load_norm_factors_from_settings(Grid& factors) = 0;
    virtual double class_annual_cost(long long class_id) = 0;
};

}  // namespace kestran
