/*
 * Carries out the scenario builder's commands on a PolicyProject, the program state and a dialog
 * service. The wizard, Save As, the variation rows and the page come in through
 * ScenarioBuilderServices. project_type_selected hands off to the numbers or practice set-up. Each
 * set-up switches the scenario buttons and, when the needed farms exist, reads the scenarios and
 * rebuilds the grids from them. read_policy_project runs that handling on a copy of the project
 * and moves the copy into place only when every step succeeded. duplicate_click writes through the
 * file-stamp check, and edit_baseline_click runs the wizard and then rebuilds the builder from the
 * edited baseline.
 */
#include "builder_commands.h"

#include "data_requirements.h"
#include "dialog_service.h"
#include "differing_core_rows.h"
#include "file_management.h"
#include "program_state.h"
#include "project_file_load.h"
#include "scenario_reading.h"
#include "scenario_tables_copy.h"
#include "sqlite_file_check.h"

namespace kestran {

namespace {

// Future Edit is enabled only when does_farm_exist holds for 2. The page is shown before the early
// return, so it appears even when one farm is missing.
void practice_set_up(PolicyProject& project, const ProgramState& state, DialogService& dialogs,
                     const ScenarioBuilderServices& services) {
    for (const QString& name :
         {kFutureImport, kFutureCreate, kBaselineCreate, kBaselineImport, kDuplicate})
        project.enabled[name] = true;
    if (does_farm_exist(project, state, 2)) project.enabled[kFutureEdit] = true;
    services.show_html_policy(project);
    // The rebuild needs both farms. Both scenarios are read before the comparison, and the data
    // grid is generated last, after the variation rows.
    if (!does_farm_exist(project, state, 1) || !does_farm_exist(project, state, 2)) return;
    get_baseline_data(project, state, dialogs, 1);
    get_future_data(project, state, dialogs, 1);
    compare_baseline_future(project, state, dialogs, services.annual_cost);
    services.generate_fixed_mod_variations(project);
    generate_data_required_grid(project, state, dialogs);
}

// The refusal the runs give a core whose rows under one key differ. A core that cannot be read
// at all is met, and told, where the project's handling reads it.
std::optional<QString> core_refusal(const QString& core_path) {
    try {
        Database core = Database::open_for_reading(core_path);
        return differing_core_rows_refusal(core);
    } catch (const DatabaseError&) {
        return std::nullopt;
    }
}

// The selection grid is cut to its header row before the early return, so a project without the
// farm keeps an empty item list.
void numbers_set_up(PolicyProject& project, const ProgramState& state, DialogService& dialogs) {
    for (const QString& name : {kFutureImport, kFutureEdit, kFutureCreate, kDuplicate})
        project.enabled[name] = false;
    project.enabled[kBaselineCreate] = true;
    project.enabled[kBaselineImport] = true;
    project.DataSelectGrid.setRows(1);
    set_data_select_header(project.DataSelectGrid);
    if (!does_farm_exist(project, state, 1)) return;
    get_future_data(project, state, dialogs, 1);
    number_project_get_dataitems(project, state, dialogs);
}

}  // namespace

void project_type_selected(PolicyProject& project, const ProgramState& state,
                           DialogService& dialogs, const ScenarioBuilderServices& services) {
    project.project_modified = 1;
    project.recalc_needed = 1;
    if (project.is_numbers())
        numbers_set_up(project, state, dialogs);
    else if (project.is_practice())
        practice_set_up(project, state, dialogs, services);
}

bool read_policy_project(PolicyProject& project, const QString& path, const ProgramState& state,
                         DialogService& dialogs, const NormFactorLoader& load_norm_factors,
                         const ScenarioBuilderServices& services) {
    // The project's handling builds its circumstances from the core: on a core the runs refuse it
    // would rebuild the grid for a reason the project does not have. The project is not opened,
    // and the file stays as it was, as the run tool refuses it.
    if (const std::optional<QString> refusal = core_refusal(state.core_db_path)) {
        dialogs.MsgBox(*refusal, msgbox::OKOnly + msgbox::Critical, kCannotProceedTitle);
        return false;
    }
    // Every step works on this copy, so a refusal at any point leaves `project` exactly as it was.
    // Only the final move replaces it.
    PolicyProject read = project;
    // The type's handling runs on the copy being loaded, the same handling a click on the type
    // option runs.
    if (!load_policy_data_hub(read, path, state, dialogs, load_norm_factors, [&](PolicyProject& p) {
            project_type_selected(p, state, dialogs, services);
        }))
        return false;
    // The scenarios' farms are part of the project as it opens: a project another program holds
    // past the wait, or replaced since its reading by a damaged copy, is not opened without them.
    try {
        get_baseline_data(read, state, dialogs, 1);
        get_future_data(read, state, dialogs, 1);
    } catch (const DatabaseError& error) {
        // Only errors that told_in_its_own_words accepts are shown here, through
        // policy_project_refusal. Any other DatabaseError goes on to the caller.
        if (!told_in_its_own_words(error)) throw;
        dialogs.MsgBox(policy_project_refusal(path, error), msgbox::OKOnly + msgbox::Critical,
                       kCannotOpenFileTitle);
        return false;
    }
    project = std::move(read);
    return true;
}

void load_norm_factors_click(PolicyProject& project, const NormFactorLoader& load_norm_factors) {
    load_norm_factors(project.MSFlexGrid3);
    project.project_modified = 1;
}

bool duplicate_click(PolicyProject& project, ProgramState& state, DialogService& dialogs,
                     const ScenarioBuilderServices& services) {
    const auto mark_changed = [&project] {
        project.recalc_needed = 1;
        project.project_modified = 1;
    };
    // The path is read again on each pass, because a Save As on the previous pass changes it. For
    // example, the user answers No, save_as succeeds, and the second pass writes to the new file
    // and returns Write.
    for (;;) {
        const QString path = state.policy_project_path;
        SaveCheck done = SaveCheck::Cancel;
        try {
            // The copy runs inside checked_save's callback, so it is written only after the stamp
            // check has allowed the write.
            done = state.file_stamps.checked_save(path, dialogs, [&](const FileStamp& replaced) {
                update_user_file_from(
                    state.file_stamps.known_version(path), path, replaced,
                    [](Database& db) {
                        // Within one database, the baseline-suffixed tables are copied over the
                        // future-suffixed ones.
                        copy_scenario_tables(db, kBaselineSuffix, db, kFutureSuffix);
                    },
                    services.writable);
            });
        } catch (const DatabaseError& error) {
            mark_changed();
            dialogs.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical,
                           kSaveErrorTitle);
            return false;
        }
        // Cancel ends the command with nothing written. Any result other than Write or Cancel
        // leads to Save As.
        if (done == SaveCheck::Cancel) return false;
        if (done == SaveCheck::Write) break;
        // The project goes on under the new name, and is duplicated there.
        if (!services.save_as || !services.save_as()) return false;
    }
    mark_changed();
    state.file_stamps.record(state.policy_project_path);
    // Only a practice project reads the future again and compares; a numbers project keeps what it
    // has.
    if (project.is_practice()) {
        get_future_data(project, state, dialogs, 1);
        if (does_farm_exist(project, state, 1))
            compare_baseline_future(project, state, dialogs, services.annual_cost);
    }
    return true;
}

void edit_baseline_click(PolicyProject& project, ProgramState& state, DialogService& dialogs,
                         const ScenarioBuilderServices& services) {
    // Decides both where the wizard reads the baseline and which mode get_baseline_data is called
    // with afterwards: 1 with a project, 2 for the BaseLabel file.
    const bool in_project = !state.policy_project_path.isEmpty();
    if (!in_project && project.BaseLabel.isEmpty()) {
        dialogs.MsgBox(kNoProjectText, msgbox::OKOnly + msgbox::Exclamation, kCannotProceedTitle);
        return;
    }
    project.recalc_needed = 1;
    project.project_modified = 1;
    if (in_project) {
        state.current_assessment_path.clear();
        state.xsave_scenario = 1;
    } else {
        state.current_assessment_path = project.BaseLabel;
    }
    state.wizard_mode = 1;
    // The grids are copied before the wizard, so restore_data_grid and restore_data_select_grid
    // can carry the earlier entries into the rebuilt grids.
    project.FixedModsData_Copy = project.FixedModsData;
    project.FixedModsDataID_Copy = project.FixedModsDataID;
    if (project.is_numbers()) project.DataSelectGrid_Copy = project.DataSelectGrid;
    // The wizard reads current_assessment_path and xsave_scenario. Both are reset whether it
    // returns or throws, so the state never stays pointed at this baseline.
    try {
        services.run_wizard(state);
    } catch (...) {
        state.current_assessment_path.clear();
        state.xsave_scenario = 0;
        throw;
    }
    state.current_assessment_path.clear();
    state.xsave_scenario = 0;

    if (in_project)
        get_baseline_data(project, state, dialogs, 1);
    else
        get_baseline_data(project, state, dialogs, 2);
    if (project.is_numbers()) {
        // In a numbers project, the edited baseline is duplicated over the future before the
        // future is read again and its data items are listed.
        duplicate_click(project, state, dialogs, services);
        get_future_data(project, state, dialogs, in_project ? 1 : 2);
        number_project_get_dataitems(project, state, dialogs);
        restore_data_select_grid(project);
    } else {
        compare_baseline_future(project, state, dialogs, services.annual_cost);
        services.generate_fixed_mod_variations(project);
        generate_data_required_grid(project, state, dialogs);
    }
    restore_data_grid(project);
    services.show_html_policy(project);
}

}  // namespace kestran
