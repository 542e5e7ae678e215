#pragma once

#include "page_writer.h"
#include "policy_calculation.h"
#include "policy_pages.h"

namespace kestran {

class SettingsStore;
struct ProgramState;

// The policy window's calculation while the policy calculation is not part of the program: the
// tree shows the project page, the scenario builder and the data panel, a results node shows
// the project page, the data grid has one circumstance without modifier columns, factors come
// from the settings and no class carries an annual cost.
class PolicyCalculationStandIn : public PolicyCalculation {
  public:
    PolicyCalculationStandIn(const ProgramState& state, const SettingsStore& settings,
                             QString program_folder, PolicyPageView& view,
                             PageStamp stamp = PageStamp::program());

    PolicyNodePanel node_click(PolicyProject& project, const QString& key) override;
    void generate_fixed_mod_variations(PolicyProject& project) override;
    bool running() const override { return false; }
    void load_norm_factors_from_settings(Grid& factors) override;
    double class_annual_cost(long long) override { return 0; }

  private:
    const ProgramState& state_;
    const SettingsStore& settings_;
    QString program_folder_;
    PolicyPageView& view_;
    PageWriter writer_;
};

}  // namespace kestran
