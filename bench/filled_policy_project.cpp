#include "filled_policy_project.h"

#include <QFile>

#include "build_paths.h"
#include "builder_commands.h"
#include "data_requirements.h"
#include "database.h"
#include "dialog_service.h"
#include "fixed_mod_variations.h"
#include "lookup_tables.h"
#include "policy_project.h"
#include "project_file_load.h"
#include "project_file_save.h"
#include "run_progress.h"
#include "user_database_files.h"

namespace kestran {
namespace {

// The scenarios' components: dairy cows' enteric fermentation and housed slurry, finishing pigs'
// slurry, arable and grassland soils, mineral fertiliser N, laying hens' manure and lime.
constexpr int kComponents[] = {12, 13, 19, 22, 23, 24, 20, 30};
// The baseline's classes, and the future's, which change nine of the variable modifiers.
constexpr int kBaselineClasses[] = {1, 7, 27, 35, 11, 14, 16, 9, 33, 19, 21};
constexpr int kFutureClasses[] = {2, 8, 28, 36, 12, 15, 17, 10, 34, 19, 21};

void write_scenario(Database& db, const QString& suffix, const int (&classes)[11], int total) {
    db.execute(QStringLiteral("INSERT INTO [XSave Farm%1] VALUES ('Mixed farm')").arg(suffix));
    const QString items = QStringLiteral("INSERT INTO [XSave Items%1] VALUES (?)").arg(suffix);
    for (const int component : kComponents) db.execute(items, {QStringLiteral("S%1").arg(component)});
    for (const int id : classes) db.execute(items, {QStringLiteral("N%1").arg(id)});
    // The components' saved totals differ between the scenarios, so each takes part.
    const QString cell =
        QStringLiteral("INSERT INTO [XSave Results Data%1] VALUES (6, ?, ?, ?)").arg(suffix);
    int row = 1;
    for (const int component : kComponents) {
        db.execute(cell, {row, 0, QString::number(component)});
        db.execute(cell, {row, 6, QString::number(total + row)});
        ++row;
    }
}

}  // namespace

bool build_filled_policy_project(FilledPolicyProject& filled) {
    ProgramState& state = filled.state;
    state.core_db_path = filled.dir.filePath(QStringLiteral("kestran1.mdb"));
    if (!QFile::copy(build_paths::program_dir() + QStringLiteral("/dbases/kestran1.mdb"),
                     state.core_db_path))
        return false;
    state.decimal_separator = QStringLiteral(".");
    state.ch4_gwp = 25;
    state.n2o_gwp = 298;
    state.documents_folder = filled.dir.path();
    state.desktop_folder = filled.dir.path();
    filled.path = filled.dir.filePath(QStringLiteral("filled.kpp"));
    state.policy_project_path = filled.path;
    create_policy_project_db(filled.path);
    {
        Database db = Database::open(filled.path);
        Transaction transaction(db);
        db.execute(QStringLiteral("INSERT INTO [General] VALUES ('3', '', '')"));
        write_scenario(db, QStringLiteral(" Baseline"), kBaselineClasses, 100);
        write_scenario(db, QStringLiteral(" Future"), kFutureClasses, 90);
        transaction.commit();
    }

    // Yes to the combinations question, and OK to what the opening may tell.
    ScriptedDialogService dialogs;
    for (int i = 0; i < 4; ++i) dialogs.answer_msgbox(msgbox::Yes);
    SilentProgress progress;
    PolicyProject project;
    ScenarioBuilderServices services;
    services.generate_fixed_mod_variations = [&](PolicyProject& p) {
        generate_fixed_mod_variations(p, state, dialogs, progress);
    };
    services.annual_cost = [](long long) { return 0.0; };
    services.show_html_policy = [](PolicyProject&) {};
    if (!load_policy_data_hub(project, filled.path, state, dialogs,
                              [](Grid& factors) {
                                  factors = Grid(1, 3);
                                  set_norm_factor_header(factors);
                              },
                              [&](PolicyProject& p) {
                                  project_type_selected(p, state, dialogs, services);
                              }))
        return false;
    Grid& data = project.FixedModsData;
    if (data.Rows() - 1 != kFilledProjectCircumstances) return false;
    // Typed as a user types: whole numbers and one decimal place, a value in every data cell.
    for (int r = 1; r < data.Rows(); ++r)
        for (int c = 0; c < data.Cols(); ++c)
            if (!project.FixedModsDataID.TextMatrix(0, c).isEmpty())
                data.setTextMatrix(r, c,
                                   (r + c) % 3 ? QString::number((r * 7 + c) % 400 + 20)
                                               : QString::number(((r * 13 + c) % 900) / 10.0 + 5));
    return save_policy_hub(project, state, dialogs);
}

}  // namespace kestran
