#pragma once

#include <QString>
#include <optional>

#include "page_writer.h"
#include "policy_calculation.h"
#include "policy_pages.h"
#include "policy_run.h"

namespace kestran {

class DialogService;
class RunProgress;
class SettingsStore;
struct ProgramState;

// The policy calculation as the policy window works with it: one run held as long as the window
// is open, the tree's clicks through `TreeView1_NodeClick` (pages shown through the window's page
// view, the waiting page first while a stale result is calculated), `ProgressBar2` and the wait
// pointer through the window's progress display. A failure inside a click or the variation
// rows never reaches the window's event loop: it is shown as a message and the project is put
// back as it was before.
class PolicyWindowCalculation : public PolicyCalculation {
  public:
    PolicyWindowCalculation(ProgramState& state, DialogService& dialogs,
                            const SettingsStore& settings, RunProgress& progress,
                            QString program_folder, PolicyPageView& view,
                            PageStamp stamp = PageStamp::program());

    PolicyNodePanel node_click(PolicyProject& project, const QString& key) override;
    void generate_fixed_mod_variations(PolicyProject& project) override;
    bool running() const override;
    void load_norm_factors_from_settings(Grid& factors) override;
    double class_annual_cost(long long class_id) override;

  private:
    // The run over the window's project, made at its first use: the window makes its project
    // after its calculation.
    PolicyRun& run_for(PolicyProject& project);
    // Runs `work` on `project`; on an exception, shows it and restores the project as it was when
    // `work` called the function it is given, before its first change.
    template <class Work>
    bool guarded(PolicyProject& project, Work&& work);

    ProgramState& state_;
    DialogService& dialogs_;
    const SettingsStore& settings_;
    RunProgress& progress_;
    QString program_folder_;
    PolicyPageView& view_;
    PageWriter writer_;
    std::optional<PolicyRun> run_;
};

}  // namespace kestran
