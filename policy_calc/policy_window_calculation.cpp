#include "policy_window_calculation.h"

#include <exception>
#include <functional>
#include <optional>

#include "class_annual_cost.h"
#include "dialog_service.h"
#include "fixed_mod_variations.h"
#include "norm_factors.h"
#include "program_state.h"
#include "results_navigation.h"
#include "run_progress.h"

namespace kestran {

PolicyWindowCalculation::PolicyWindowCalculation(ProgramState& state, DialogService& dialogs,
                                                 const SettingsStore& settings,
                                                 RunProgress& progress, QString program_folder,
                                                 PolicyPageView& view, PageStamp stamp)
    : state_(state),
      dialogs_(dialogs),
      settings_(settings),
      progress_(progress),
      program_folder_(std::move(program_folder)),
      view_(view),
      writer_(std::move(stamp)) {}

PolicyRun& PolicyWindowCalculation::run_for(PolicyProject& project) {
    if (!run_ || &run_->project != &project) run_.emplace(project, state_, progress_, dialogs_);
    return *run_;
}

template <class Work>
bool PolicyWindowCalculation::guarded(PolicyProject& project, Work&& work) {
    std::optional<PolicyProject> before;
    try {
        work([&] {
            if (!before) before.emplace(project);
        });
        return true;
    } catch (const std::exception& e) {
        if (before) project = std::move(*before);
        progress_.set_visible(QStringLiteral("ProgressBar2"), false);
        dialogs_.MsgBox(QStringLiteral("The policy calculation stopped: %1\n\nThe project is "
                                       "as it was before.")
                            .arg(QString::fromUtf8(e.what())),
                        msgbox::OKOnly + msgbox::Critical, QStringLiteral("Calculation failed"));
        return false;
    }
}

PolicyNodePanel PolicyWindowCalculation::node_click(PolicyProject& project, const QString& key) {
    PolicyPanels panels;
    const auto click = [&](const QString& node) {
        return guarded(project, [&](const std::function<void()>& set_aside) {
            TreeView1_NodeClick(run_for(project), {program_folder_, writer_, view_}, panels, node,
                                set_aside);
        });
    };
    // The waiting page must not stay up after a failure: the project page shows instead.
    if (!click(key)) {
        panels = PolicyPanels{};
        click(QStringLiteral("P1"));
    }
    PolicyNodePanel shown;
    shown.panel = panels.Frame5       ? PolicyPanel::Builder
                  : panels.Data_Frame ? PolicyPanel::Data
                                      : PolicyPanel::Page;
    shown.edit_commands_enabled = panels.copy_paste_enabled;
    return shown;
}

void PolicyWindowCalculation::generate_fixed_mod_variations(PolicyProject& project) {
    guarded(project, [&](const std::function<void()>& set_aside) {
        set_aside();
        kestran::generate_fixed_mod_variations(project, state_, dialogs_, progress_);
    });
}

bool PolicyWindowCalculation::running() const { return run_ && run_->running; }

void PolicyWindowCalculation::load_norm_factors_from_settings(Grid& factors) {
    kestran::load_norm_factors_from_settings(factors, settings_, state_.decimal_separator);
}

double PolicyWindowCalculation::class_annual_cost(long long class_id) {
    return get_class_annual_cost(state_, class_id);
}

}  // namespace kestran
