#pragma once

#include <QString>

#include "policy_calc_rows.h"

namespace kestran {

class DialogService;
class RunProgress;
struct PolicyProject;
struct ProgramState;

// Everything the policy calculation works with, held by the policy window for its lifetime: the
// project, the program state, the progress display (`ProgressBar2`, the wait pointer and the
// event pumping), the dialogs, and the two passes' calculation rows of the last run.
struct PolicyRun {
    PolicyRun(PolicyProject& project_, ProgramState& state_, RunProgress& progress_,
              DialogService& dialogs_)
        : project(project_), state(state_), progress(progress_), dialogs(dialogs_) {}

    PolicyProject& project;
    ProgramState& state;
    RunProgress& progress;
    DialogService& dialogs;

    // `PolicyCalcsGrid_Baseline` and `PolicyCalcsGrid_Future`.
    PolicyCalcRows PolicyCalcsGrid_Baseline;
    PolicyCalcRows PolicyCalcsGrid_Future;

    // Why the last calculation gave no results, as its message said; empty after one that did.
    // The results pages show it in place of figures that no longer match the project.
    QString refusal;
    // Whether that refusal comes of the project's own values, so that a calculation of the project
    // as it stands would be refused again; one the core database refused may go through later.
    bool refusal_stands = false;

    // Threads that evaluate the variation rows; 0 takes one per core the machine has. Any count
    // gives the same figures.
    int worker_count = 0;

    // True while a calculation runs. The window disables its tree, toolbar, menus and data
    // editing meanwhile and refuses to close; a second calculation is not started.
    bool running = false;

    // What the project's components and its scenarios name that the core database lacks, each
    // ending "it is not used", and what of the data grid and the project's type its scenarios
    // leave unused or read otherwise (`scenario_fit_notes.h`), as a "Missing data" message named
    // it after the last run, whose totals stand without it.
    QStringList not_in_core;
};

}  // namespace kestran
