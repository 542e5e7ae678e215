#pragma once

// The policy calculation as the policy window will use it. The window holds one PolicyRun for its
// lifetime and binds these entry points:
//
// - generate_fixed_mod_variations (fixed_mod_variations.h): the variation rows and `List5`,
//   for `ScenarioBuilderServices::generate_fixed_mod_variations`.
// - calc_policy_impact (calc_policy_impact.h): both passes and the three result grids; the
//   toolbar's "Calc" reaches it through the `R1` click.
// - TreeView1_NodeClick (results_navigation.h): the tree's clicks, with the panel state the
//   window mirrors; `PolicyRun::running` tells the window to disable its tree, toolbar, menus
//   and data editing and to refuse closing.
// - load_norm_factors_from_settings (core/norm_factors.h) and get_class_annual_cost
//   (core/class_annual_cost.h), for `NormFactorLoader` and `ClassAnnualCost`.

#include "calc_policy_impact.h"
#include "class_annual_cost.h"
#include "fixed_mod_variations.h"
#include "norm_factors.h"
#include "policy_run.h"
#include "results_navigation.h"
