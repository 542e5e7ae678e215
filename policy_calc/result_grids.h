#pragma once

#include <QString>

#include "policy_calc_rows.h"

namespace kestran {

struct PolicyProject;
struct ProgramState;
struct CoreLookupTables;

// The "% of" cell of a ticked normalisation factor whose value (%1) reads as no number. A value
// of 0 or below, of which no share can be given, leaves the cell empty.
inline const QString kUnreadableFactorText =
    QStringLiteral("no figure: the factor's value \"%1\" cannot be read as a number");

// `PolicyCentral.policy_calc_report1_hub`: `PolicyRep1Grid` (Baseline, Future, Change, % Change
// and a "% of" row per ticked normalisation factor) and `RefList` from the two passes' rows.
void policy_calc_report1_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state);

// `PolicyCentral.policy_calc_report2_hub`: `PolicyRep2Grid`, a baseline and a future row per
// variation row of `FixedModsData`, labelled by the row's classes as `tables`, those the
// calculation took, name them.
void policy_calc_report2_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state,
                             const CoreLookupTables& tables);

// `PolicyCentral.policy_calc_report3_hub`: `PolicyRep3Grid`, a baseline and a future row per
// component of `List5`.
void policy_calc_report3_hub(PolicyProject& project, const PolicyCalcRows& baseline,
                             const PolicyCalcRows& future, const ProgramState& state);

}  // namespace kestran
