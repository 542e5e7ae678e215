#pragma once

#include <QString>
#include <memory>

#include "assessment_run.h"
#include "core_test_db.h"
#include "dialog_service.h"
#include "run_core_data.h"
#include "run_progress.h"
#include "settings_store.h"
#include "wizard_selection.h"

namespace kestran::test {

// A calculation run on a core fixture (the shared one unless named) with an empty workspace
// database in a temporary folder: the result builders can be fed by filling the grids directly.
struct ResultsRun {
    explicit ResultsRun(QChar decimal_separator = QLatin1Char('.'),
                        const QString& fixture = QStringLiteral("core_fixture.sql"));

    // A calculation row of FarmCalsGrid, as the engine appends it.
    void add_farm_calc(int comp_id, int parent_id, int value_id, double value,
                       const QString& modifiers = QString(), const QString& quality = "2",
                       const QString& impact_cat = "0");
    QString num(double value) const;
    // Adds calculation 18 to the diesel component (component 4) with `equation`, a figure of no
    // total as a quantity alone is in every run, and gives its quantity ~7~ as `litres`.
    void add_diesel_calculation(const QString& equation, double litres);

    TempCoreDatabase core_db;
    ProgramState state;
    RunContext ctx;
    InMemorySelection wizard;
    SilentProgress progress;
    ScriptedDialogService dialogs;
    SettingsStore settings;
    std::unique_ptr<RunCoreData> core;
    AssessmentRun run;
};

}  // namespace kestran::test
