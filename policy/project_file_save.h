#pragma once

#include <functional>
#include <optional>

#include "database.h"
#include "file_replacement.h"
#include "file_stamps.h"
#include "policy_project.h"

namespace kestran {

class DialogService;
struct ProgramState;

// What a save may be given besides the project: the writability check of the file and its
// folder, the version of the file it may replace (`FileStamps::checked_save`; without it, the
// file as the save finds it when it starts), and a step run on the new file just before its
// transaction commits (tests put a failure there).
struct SaveOptions {
    WritableCheck writable = path_is_writable;
    std::optional<FileStamp> replaced;
    std::function<void(Database&)> before_commit;
};

inline const QString kFactorValueText = QStringLiteral(
    "The normalisation factor \"%1\" has no value that reads as a number. Please enter its "
    "value (tCO2e) before saving.");
inline const QString kFactorValueTitle = QStringLiteral("Missing data");

// `PolicyCentral.save_policy_hub`: writes `project` into the file `policy_project_path` names
// (through a link, into its target). The farm files named by `BaseLabel` and `FutureLabel` are
// copied into the scenario tables (the future from `BaseLabel` in a numbers project), and the
// tables `Components`, `General`, `Norm Factors` and `Policy Grids` are rewritten, all in one
// transaction on a copy of the file that then replaces it, keeping its mode; the copy is of the
// version this instance knows (`FileStamps::known_version`). A label whose copy
// is saved is cleared, so later saves keep what the wizard changed since. On success
// `project_modified` becomes 0 and "Duplicate" is enabled when the baseline holds a farm. A
// factor without a numeric value stops the save before anything is written, with a message
// naming it; another version of the file than the one `replaced` names, found once the save
// holds the file's lock, throws ReplacedFileChanged with nothing written, for the caller to ask
// about; any other failure shows the save error, leaves the file as it was and keeps
// `project_modified`. True when the file was saved.
bool save_policy_hub(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                     const SaveOptions& options = {});

}  // namespace kestran
