#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "grid.h"
#include "list_model.h"
#include "program_state.h"
#include "run_context.h"
#include "run_progress.h"
#include "settings_store.h"
#include "tree_model.h"
#include "wizard_models_selection.h"
#include "wizard_steps.h"

namespace kestran::test {

// The dairy farm as a user enters it in the wizard's steps, on the shipped core or on the core
// at `core_db_path`, whose start-up lookups are loaded as at a program start: cows' enteric
// methane, housed slurry and slurry at pasture unless other sub-components are given (their
// codes); no feed additive unless another is given, an uncovered store, the usual crude protein;
// 100 cows, half the year at pasture.
struct WizardDairyRun {
    explicit WizardDairyRun(const char* feed_additive = "N1", const QString& core_db_path = {},
                            const QStringList& sub_components = {"S12", "S13", "S7"});
    QTemporaryDir dir;
    ProgramState state;
    ScriptedDialogService dialogs;
    TreeModel TreeView1, TreeView2, TreeView3;
    Grid MSFlexGrid2{1, 4}, MSFlexGrid4{2, 4};
    ListModel List5{true}, List3, List2, List6;
    ListViewModel ListView1;
    WizardModels models{TreeView1, TreeView2, TreeView3, MSFlexGrid2, List5, List3, List2};
    WizardFlags flags;
    TreeCheckRules rules{state, models, flags};
    WizardSteps steps{state, dialogs, models, {ListView1, List6, MSFlexGrid4}, flags, rules};
    WizardModelsSelection selection{models, ListView1};
    RunContext ctx;
    SilentProgress progress;
    SettingsStore settings;
};

}  // namespace kestran::test
