// Speed of the policy window's refresh, which follows every command and every closed cell editor,
// on its Data page with the largest data grid the variation limits allow: 35,000 circumstances of
// 3 modifier columns and 23 data columns. Goal: a refresh under 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <cstdlib>

#include "dialog_service.h"
#include "large_policy_project.h"
#include "policy_calculation.h"
#include "policy_central.h"
#include "program_state.h"
#include "settings_store.h"

namespace kestran {
namespace {

constexpr int kDataColumns = 23;

// The calculation's part the window needs to show its Data page; nothing is calculated.
class NoCalculation : public PolicyCalculation {
  public:
    PolicyNodePanel node_click(PolicyProject&, const QString&) override {
        return {PolicyPanel::Data, true};
    }
    void generate_fixed_mod_variations(PolicyProject&) override {}
    bool running() const override { return false; }
    void load_norm_factors_from_settings(Grid& factors) override { no_settings_factors(factors); }
    double class_annual_cost(long long) override { return 0; }
};

void BM_RefreshLargeDataGrid(benchmark::State& state) {
    QTemporaryDir folder;
    ProgramState program;
    program.decimal_separator = QStringLiteral(".");
    program.documents_folder = folder.path();
    ScriptedDialogService dialogs;
    SettingsStore settings;
    PolicyCentral window(PolicyCentralSetup{
        program, dialogs, settings, PolicyOpeners{}, folder.path(),
        [](PolicyPageView&, RunProgress&) { return std::make_unique<NoCalculation>(); }});
    window.show();
    window.model().project = large_policy_project(kDataColumns);
    window.model().window.panel = PolicyPanel::Data;
    window.refresh();
    QApplication::processEvents();
    for (auto _ : state) {
        window.refresh();
        QApplication::processEvents();
    }
    if (window.model().project.FixedModsData.Rows() != kLargeProjectRows + 1) std::abort();
}
BENCHMARK(BM_RefreshLargeDataGrid)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace kestran
