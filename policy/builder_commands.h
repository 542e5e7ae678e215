#pragma once

#include <functional>

#include "file_replacement.h"
#include "policy_project.h"
#include "project_file_load.h"
#include "scenario_comparison.h"
#include "variation_limits.h"

namespace kestran {

class DialogService;
struct ProgramState;

// What the scenario builder's commands call beyond this library: the Farm Assessment Wizard
// (shown modally; it reads and resets the program state as it does for any caller), the
// calculation's variation rows, the cost lookup of the comparison and the builder's page.
struct ScenarioBuilderServices {
    std::function<void(ProgramState& state)> run_wizard;
    std::function<void(PolicyProject& project)> generate_fixed_mod_variations;
    ClassAnnualCost annual_cost;
    std::function<void(PolicyProject& project)> show_html_policy;
    WritableCheck writable = path_is_writable;
    // The window's Save As, for a command that writes into a project another instance changed
    // and the user chose to go on under another name; true when saved.
    std::function<bool()> save_as;
};

// The scenario builder's buttons: Edit, Create and Import of each scenario, and Duplicate.
inline const QString kBaselineEdit = QStringLiteral("Command10");
inline const QString kBaselineCreate = QStringLiteral("Command7");
inline const QString kBaselineImport = QStringLiteral("Command16");
inline const QString kDuplicate = QStringLiteral("Command3");
inline const QString kFutureEdit = QStringLiteral("Command5");
inline const QString kFutureCreate = QStringLiteral("Command9");
inline const QString kFutureImport = QStringLiteral("Command17");

// Why an import rebuilt the data grid, the first words of its message (`data_grid_rebuilt_text`);
// %1 "baseline" or "future".
inline const QString kScenarioImportedReason = QStringLiteral(
    "The %1 scenario imported gives other circumstances or data items than the data grid had, or "
    "gives them in another order, so the data grid was rebuilt for the scenarios.");

inline const QString kNoProjectText =
    QStringLiteral("No policy project file or database currently selected.");

// The selection handling of the project-type options (`Option1`..`Option3`) for
// `project.project_type`, run by a click on an option and by loading a project of that type.
// Both mark the project modified and its results stale and switch the scenario buttons. A
// practice type ("1", "3") shows the summary page and, with both farms present, rebuilds the
// comparison, the variation rows and the data columns; the numbers type ("2") empties the
// data-item selection grid and, with a baseline farm, lists the items its components use.
void project_type_selected(PolicyProject& project, const ProgramState& state,
                           DialogService& dialogs, const ScenarioBuilderServices& services);

// Reads the policy project at `path` as the policy window opens it, for the window and the
// headless run tool alike: `load_policy_data_hub` with the stored type's handling
// (`project_type_selected` over `services`), so that both calculate the same grids, and its
// scenarios' farm names and components (`get_baseline_data`, `get_future_data`). False when the
// file was refused, in a message naming why, among them a file another program held past the
// wait, or that fails SQLite's integrity check or keeps a change cut short, while any of it was
// read: the project is then left as it was, never opened in part.
bool read_policy_project(PolicyProject& project, const QString& path, const ProgramState& state,
                         DialogService& dialogs, const NormFactorLoader& load_norm_factors,
                         const ScenarioBuilderServices& services);

// "Load from Settings" (`Command1`): the factors of the settings replace those shown.
void load_norm_factors_click(PolicyProject& project, const NormFactorLoader& load_norm_factors);

// "Duplicate" (`Command3`): the project's six baseline tables copied over its future tables in
// one transaction (a future table is emptied even when its baseline table is), then in a
// practice project the future read again and compared. Into a project another instance changed
// since, it asks first, as a save does: Yes duplicates within this window's version, No saves the
// project under another name and duplicates there, Cancel writes nothing. A failure shows the
// save error and leaves the file as it was; the result then is false.
bool duplicate_click(PolicyProject& project, ProgramState& state, DialogService& dialogs,
                     const ScenarioBuilderServices& services);

// "Edit" beside the baseline (`Command10`): the wizard on the baseline (the project's tables, or
// without a project the farm file of `BaseLabel`), then the builder rebuilt from the edited
// scenario and the earlier entries put back where their keys still match. Without a project or
// a baseline file it says so and changes nothing.
void edit_baseline_click(PolicyProject& project, ProgramState& state, DialogService& dialogs,
                         const ScenarioBuilderServices& services);

}  // namespace kestran
