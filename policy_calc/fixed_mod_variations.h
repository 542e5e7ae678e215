#pragma once

#include <QString>

#include "variation_limits.h"

namespace kestran {

class DialogService;
class RunProgress;
struct PolicyProject;
struct ProgramState;

inline const QString kNoChangeText = QStringLiteral(
    "The baseline and future scenarios (farm assessments) selected for the policy seem to have "
    "identical emissions, so they cannot be assessed. Please review your baseline and future "
    "scenarios.");
// The same where neither scenario holds results saved for its components.
inline const QString kNoSavedResultsText = QStringLiteral(
    "The baseline and future scenarios (farm assessments) selected for the policy hold no saved "
    "results for their components, so what changes between them cannot be told and no "
    "circumstances were built from them. Please run and save each scenario in the Farm "
    "Assessment Wizard (Edit).");
// The same where a saved total has not one reading as a number; %1 names it.
inline const QString kUnreadSavedTotalText = QStringLiteral(
    "The saved results of the baseline and future scenarios (farm assessments) selected for the "
    "policy cannot be compared: %1, so what changes between them cannot be told and no "
    "circumstances were built from them. Please run and save that scenario again in the Farm "
    "Assessment Wizard (Edit).");
// The same where the baseline ticks no component, which is no change to tell; %1 its farm.
inline const QString kBaselineWithoutComponentsText = QStringLiteral(
    "The baseline scenario (farm \"%1\") ticks no component, so the policy has no component to "
    "assess and no circumstances were built from the scenarios. Please tick the baseline's "
    "components in the Farm Assessment Wizard (Edit).");
inline const QString kNoChangeTitle = QStringLiteral("No change between baseline and future");
inline const QString kUnknownClassesText = QStringLiteral(
    "These modifier classes of the scenarios are not in the core database and were left out of "
    "the circumstances: %1");

// `PolicyCentral.generate_fixed_mod_variations`: rebuilds `List5` (the components that take
// part), and `FixedModsData` with `FixedModsDataID` as one row per combination of the classes of
// the modifiers that vary, keyed by `variation_key` in column order. Stops at the variation
// limits with their messages, leaving the header row; a class the core database lacks is left out
// and named in one message. The progress bar is `ProgressBar2`.
void generate_fixed_mod_variations(PolicyProject& project, const ProgramState& state,
                                   DialogService& dialogs, RunProgress& progress);

}  // namespace kestran
