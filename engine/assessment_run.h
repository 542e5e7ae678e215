#pragma once

#include <QStringList>
#include <memory>

#include "dialog_service.h"
#include "program_state.h"
#include "run_context.h"
#include "run_progress.h"
#include "settings_store.h"
#include "wizard_selection.h"

namespace kestran {

class RunCoreData;
class RunWorkspace;

// Everything one calculation run works with: the program state, the wizard's working memory
// and visible choices, the progress display, the dialogs and the settings store. The engine and
// the results processing take it in place of the wizard form whose methods they were.
struct AssessmentRun {
    ProgramState& state;
    RunContext& ctx;
    WizardSelection& wizard;
    RunProgress& progress;
    DialogService& dialogs;
    SettingsStore& settings;
    // The core data of the run, open while assess_hub runs.
    RunCoreData* core = nullptr;
    // Calculations that could not be evaluated as written (a name left undefined, a malformed
    // equation or data reference) or that gave 0 through an arithmetic failure; named to the
    // user in one message after the run.
    QStringList calculation_problems;
    // Every problem named since assess_hub began, so that a caller without a window (the
    // headless run tool) can tell a run whose figures leave a calculation out from a clean one.
    QStringList reported_problems{};

    // Records a problem once, however many trials meet it.
    void record_problem(const QString& problem) {
        if (!calculation_problems.contains(problem)) calculation_problems << problem;
    }

    // The workspace the run holds under its lock, if its caller or assess_hub has taken it;
    // steps reach it through WorkspaceScope.
    RunWorkspace* workspace = nullptr;

    // The core's lookup tables as the run took them with its core data (`CoreDataScope`), or at
    // its first ask, held to its end: every step, row and trial of one run names and judges by
    // one state of the core, and a core changed meanwhile is read whole by the next run.
    std::shared_ptr<const CoreLookupTables> lookups_held{};
    const CoreLookupTables& lookups() {
        if (!lookups_held) lookups_held = state.core_lookup_tables();
        return *lookups_held;
    }
};

}  // namespace kestran
