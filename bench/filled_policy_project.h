#pragma once

#include <QTemporaryDir>

#include "program_state.h"

namespace kestran {

// A policy project as a user makes and fills it, on a copy of the shipped core database: a
// combined project (type "3") whose two scenarios choose the classes of eight shipped
// components, so that eleven modifiers vary (27,648 circumstances: the two fixed modifiers over
// all their classes, nine variable ones that differ between the scenarios), with every data cell
// typed. The file is `filled.kpp` in `dir`, saved as the window saves it.
struct FilledPolicyProject {
    QTemporaryDir dir;
    ProgramState state;
    QString path;
};

inline constexpr int kFilledProjectCircumstances = 27648;

// Builds the core copy and the project file; false when the project did not come out at its
// size (the shipped data changed).
bool build_filled_policy_project(FilledPolicyProject& filled);

}  // namespace kestran
