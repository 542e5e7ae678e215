#pragma once

#include <QString>
#include <functional>

#include "policy_project.h"

namespace kestran {

class DialogService;
struct ProgramState;

// Fills the normalisation factor grid from the user's settings (header row included).
using NormFactorLoader = std::function<void(Grid& factors)>;

// Indexes beyond these in a stored grid mark the file as damaged: no grid the program builds
// comes near them, and a crafted index must not make the program allocate without bound.
constexpr int kMaxStoredGridRow = 35'000;
constexpr int kMaxStoredGridCol = 1'213;

inline const QString kNotPolicyProjectText = QStringLiteral(
    "The file \"%1\" is not a KESTRAN policy project file, or it is damaged. It was not opened.");

// Reads the policy project file at `path` into `project`. The file is read into a fresh state
// (no scenario labels, no snapshots, no results) that replaces `project` only once the whole
// file has been read; the flags `project_modified` and `recalc_needed` are carried over, and a
// stored project type sets both to 1. A project without normalisation factors takes those of
// the settings through `load_norm_factors`. A file that is missing, foreign or damaged is named
// in one message and leaves `project` as it was; the result then is false.
bool load_policy_data_hub(PolicyProject& project, const QString& path, const ProgramState& state,
                          DialogService& dialogs, const NormFactorLoader& load_norm_factors);

}  // namespace kestran
