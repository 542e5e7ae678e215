#pragma once

#include <QString>
#include <functional>

#include "policy_pages.h"

namespace kestran {

struct PolicyRun;

// The right-hand side of the policy window as the tree's clicks leave it: which panel shows
// (exactly one of the three) and whether Copy and Paste (toolbar buttons 9 and 10, `mnuEdit`)
// are enabled. The window mirrors it after every click.
struct PolicyPanels {
    bool WebBrowser1 = true;
    bool Frame5 = false;
    bool Data_Frame = false;
    bool copy_paste_enabled = false;
};

// `TreeView1_NodeClick` on the node with `key` (`P1`, `Y1`, `D1`, `R1` .. `R5`): sets the panels,
// writes and shows the node's page. On a results node with stale results it first shows the
// waiting page, runs `calc_policy_impact` and clears `recalc_needed` when the run completed; a
// run that gave no results leaves the results stale and the page says so, and why. A run refused
// for the project's own values is not run again until an edit: until then the results nodes say
// why without a message.
// A click that arrives while a calculation runs is ignored. `before_change` is called once before
// the click changes the project; on a click that calculates, only once the waiting page is shown.
void TreeView1_NodeClick(PolicyRun& run, const PolicyPageContext& pages, PolicyPanels& panels,
                         const QString& key, const std::function<void()>& before_change = {});

}  // namespace kestran
