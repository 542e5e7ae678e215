#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "policy_project.h"
#include "sqlite_file_check.h"
#include "typed_values_carry.h"

namespace kestran {

class DatabaseError;
class DialogService;
struct ProgramState;

// Fills the normalisation factor grid from the user's settings (header row included).
using NormFactorLoader = std::function<void(Grid& factors)>;

// The selection handling of the project's type option, run inside loading on the project being
// loaded, as a click on that option runs it on the window's project.
using ProjectTypeSelection = std::function<void(PolicyProject& project)>;

// Indexes beyond these in a stored grid mark the file as damaged: no grid the program builds
// comes near them, and a crafted index must not make the program allocate without bound.
constexpr int kMaxStoredGridRow = 35'000;
constexpr int kMaxStoredGridCol = 1'213;
// The values kept aside gather the circumstances of several earlier layouts.
constexpr int kMaxSetAsideRow = 10 * kMaxStoredGridRow;

inline const QString kNotPolicyProjectText = QStringLiteral(
    "The file \"%1\" is not a KESTRAN policy project file, or it is damaged. It was not opened.");
// A project file that contradicts itself: %2 says how.
inline const QString kDamagedPolicyProjectText = kDamagedFileText;

// Why the database engine could not open or read the project file at `path`: in use by another
// program (told as every file in use is, `file_in_use_text`), damaged (it fails SQLite's
// integrity check, told as every such file is, `DamagedFileError`), keeping a change cut short
// that cannot be undone (`unfinished_change_text`, as a farm file is told), or not a project
// file at all.
QString policy_project_refusal(const QString& path, const DatabaseError& error);

// Why a data grid was rebuilt on loading, the first words of its message. %1 the number of
// circumstances the scenarios give now.
inline const QString kScenariosChangedReason = QStringLiteral(
    "The scenarios have changed since this project was saved, so its data grid was rebuilt for "
    "them.");
inline const QString kSavedWithoutCircumstancesReason = QStringLiteral(
    "This project was saved with a data grid of no circumstances (they were declined then, or "
    "its scenarios gave none), and its scenarios now give %1, so its data grid was rebuilt for "
    "them.");
// One scenario holds no saved results for its components beside another that does, so every
// component to which the other gives a total other than 0 counts as changed; %1 that scenario
// ("baseline" or "future"), %2 the other.
inline const QString kScenarioWithoutSavedResultsReason = QStringLiteral(
    "The %1 scenario (farm assessment) holds no saved results for its components, so what "
    "changes between it and the %2 scenario cannot be told: every component whose saved total "
    "in the %2 scenario is not 0 counts as changed, and the data grid was rebuilt for the "
    "circumstances and data items of them all. Please run and save the %1 scenario in the Farm "
    "Assessment Wizard (Edit).");
// Followed by the rows and columns, one a line.
inline const QString kUnplaceableReason = QStringLiteral(
    "The saved data grid has rows or columns that cannot be placed, so its data grid was rebuilt "
    "for the scenarios:");
// Followed by the codes of components or classes the scenarios tick that a run does not use,
// one a line.
inline const QString kCodesNotUsedReason = QStringLiteral(
    "The scenarios tick components or classes by codes the program cannot use, and without them "
    "they give other circumstances or data items than the saved data grid has, so its data grid "
    "was rebuilt for them:");
// Followed by the rows and columns it lacks, one a line, as the rebuilt grid names them.
inline const QString kStoredGridLacksReason = QStringLiteral(
    "The saved data grid lacks circumstances or data items that the scenarios give, so its data "
    "grid was rebuilt for them:");
inline const QString kLaidOutOtherwiseReason = QStringLiteral(
    "The saved data grid is laid out otherwise than the one its scenarios give (the order or the "
    "names of its circumstances, modifiers or data items differ), so its data grid was rebuilt "
    "for them.");
// After the words of `PolicyProject::circumstances_not_built`.
inline const QString kBuiltWithoutCircumstances =
    QStringLiteral(", so this project's data grid was built without them.");

// `kScenarioWithoutSavedResultsReason` for the scenario of `project` that its last comparison
// found without saved results, when the other has them; empty otherwise (both lack them, which
// the building of the circumstances says, or neither does).
QString scenario_without_saved_results_reason(const PolicyProject& project);

// A data grid rebuilt on loading: why (one of the reasons above, or the circumstances not built
// followed by `kBuiltWithoutCircumstances`), the counts of the typed values, and what in the
// stored grid was at fault on its own (a row keyed by no class of the core database or spelt
// otherwise than the program writes a key, a data column whose id the rebuilt grid lacks), one
// sentence each.
struct RebuiltGrid {
    QString reason;
    CarriedValues values;
    QStringList faults;
};

// The message of a load that rebuilt the data grid: why, how many typed values went into the
// rebuilt grid and how many are kept aside, and what in the stored grid was at fault.
QString data_grid_rebuilt_text(const RebuiltGrid& rebuilt);
inline const QString kDataGridRebuiltTitle = QStringLiteral("Data grid rebuilt");

// Reads the policy project file at `path` into `project`. The file is read into a fresh state
// (no scenario labels, no snapshots, no results) that replaces `project` only once the whole
// file has been read; the flags, the project type and the button states are carried over. A
// stored type "1", "2" or "3" becomes the project's type and runs `select_type` on the state
// being loaded after its components and before its notes, factors and stored cells: the
// handling may rebuild the grids, and the stored cells are then written over what it built,
// growing a grid where they reach beyond it. When the handling built a data grid (whatever it
// was answered) that the stored data grid's extent, headers, ids and classes do not match (the
// scenarios changed after the project was saved, the user declined their circumstances, or rows
// or columns of the stored grid cannot be placed), the rebuilt data grid and comparison stand
// instead: the stored values, and those the project kept aside, whose circumstance and data item
// are still there are carried into it, the others are kept aside, and one message says why and
// counts both.
// A project without normalisation factors takes those of the settings through
// `load_norm_factors`. When a practice type's handling finds no component to calculate (the
// scenarios give no change to build circumstances from), the stored grid stands with the stored
// components. A file that is missing,
// foreign, damaged (among them one that fails SQLite's integrity check) or that contradicts
// itself is named in one message and leaves `project` as it was; the result then is false.
bool load_policy_data_hub(PolicyProject& project, const QString& path, const ProgramState& state,
                          DialogService& dialogs, const NormFactorLoader& load_norm_factors,
                          const ProjectTypeSelection& select_type);

}  // namespace kestran
