#pragma once

#include "policy_project.h"

namespace kestran {

class DialogService;
struct ProgramState;

// `PolicyCentral.does_farm_exist`: whether the baseline (`source` 1) or future (2) scenario holds
// a farm row: in the open project's tables, or without a project in the farm file the scenario's
// label names (false for an empty label). A file that cannot be read holds no farm.
bool does_farm_exist(const PolicyProject& project, const ProgramState& state, int source);

}  // namespace kestran
