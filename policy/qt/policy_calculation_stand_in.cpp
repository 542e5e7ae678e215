#include "policy_calculation_stand_in.h"

#include "norm_factor_grid.h"
#include "program_state.h"

namespace kestran {

PolicyCalculationStandIn::PolicyCalculationStandIn(const ProgramState& state,
                                                   const SettingsStore& settings,
                                                   QString program_folder, PolicyPageView& view,
                                                   PageStamp stamp)
    : state_(state),
      settings_(settings),
      program_folder_(std::move(program_folder)),
      view_(view),
      writer_(std::move(stamp)) {}

PolicyNodePanel PolicyCalculationStandIn::node_click(PolicyProject& project, const QString& key) {
    const PolicyPageContext pages{program_folder_, writer_, view_};
    if (key == u"Y1") {
        project.FixedModsData_Copy = project.FixedModsData;
        project.FixedModsDataID_Copy = project.FixedModsDataID;
        return {PolicyPanel::Builder, false};
    }
    if (key == u"D1") {
        print_data_grid(project, pages);
        return {PolicyPanel::Data, true};
    }
    html_policy_project(project, state_, pages);
    return {PolicyPanel::Page, false};
}

void PolicyCalculationStandIn::generate_fixed_mod_variations(PolicyProject& project) {
    project.FixedModsData = Grid(1, 1);
    project.FixedModsDataID = Grid(1, 1);
}

void PolicyCalculationStandIn::load_norm_factors_from_settings(Grid& factors) {
    NormFactorGrid stored;
    stored.load(settings_, state_.decimal_separator);
    factors = Grid(stored.factor_count() + 1, 3);
    set_norm_factor_header(factors);
    for (int i = 1; i <= stored.factor_count(); ++i) {
        factors.setTextMatrix(i, 1, stored.grid().TextMatrix(i, NormFactorGrid::Title));
        factors.setTextMatrix(i, 2, stored.grid().TextMatrix(i, NormFactorGrid::Value));
    }
}

}  // namespace kestran
