#include "builder_commands.h"
#include "data_requirements.h"
#include "database.h"
#include "dialog_service.h"
#include "file_management.h"
#include "policy_central_model.h"
#include "policy_links.h"
#include "program_state.h"
#include "project_file_save.h"
#include "scenario_reading.h"
#include "scenario_tables_copy.h"
#include "sqlite_file_check.h"

namespace kestran {

QString PolicyCentralModel::ask_farm_file() {
    return parts_.dialogs.open_file(
        kFarmDialogTitle, parts_.state.documents_folder + QStringLiteral("/My KESTRAN Files/"),
        kFarmFilter);
}

bool PolicyCentralModel::farm_file_refused(const QString& path) {
    try {
        Database db = Database::open_for_reading(path);
        read_and_check_integrity(db, path, [&] { require_farm_assessment_tables(db); });
        return false;
    } catch (const DatabaseError& error) {
        parts_.dialogs.MsgBox(
            told_in_its_own_words(error)
                ? QString::fromUtf8(error.what())
                : QStringLiteral(
                      "The file \"%1\" is not a KESTRAN farm assessment file, so it was not "
                      "imported.")
                      .arg(path),
            msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return true;
    }
}

void PolicyCentralModel::snapshot_data_grid() {
    project.FixedModsData_Copy = project.FixedModsData;
    project.FixedModsDataID_Copy = project.FixedModsDataID;
}

CarriedValues PolicyCentralModel::rebuild_data_grid() {
    parts_.calculation.generate_fixed_mod_variations(project);
    generate_data_required_grid(project, parts_.state, parts_.dialogs);
    return restore_data_grid(project);
}

// The data grid of the scenarios an import brought, with the typed values carried from the grid
// snapshot before it. A grid laid out otherwise than before is said at once, as opening the
// project would say it, with the typed values carried and those kept aside.
void PolicyCentralModel::rebuild_for_import(const QString& scenario) {
    const CarriedValues values = rebuild_data_grid();
    if (values.carried + values.set_aside == 0 ||
        same_layout(project.FixedModsData_Copy, project.FixedModsDataID_Copy, project.FixedModsData,
                    project.FixedModsDataID))
        return;
    const QString without_results = scenario_without_saved_results_reason(project);
    RebuiltGrid rebuilt;
    rebuilt.reason = !project.circumstances_not_built.isEmpty()
                         ? project.circumstances_not_built + kBuiltWithoutCircumstances
                     : !without_results.isEmpty() ? without_results
                                                  : kScenarioImportedReason.arg(scenario);
    rebuilt.values = values;
    parts_.dialogs.MsgBox(data_grid_rebuilt_text(rebuilt), msgbox::OKOnly + msgbox::Information,
                          kDataGridRebuiltTitle);
}

// An import's save copies the farm into the project beside the grids the window held before it
// read the farm. What reading it changed (the comparison, the data grid and the values kept
// aside, the data items to choose from) is saved over them, so that the file reopens, in the
// window and in the headless tool, as the window shows it now.
void PolicyCentralModel::save_import() {
    project.project_modified = 1;
    file_save();
}

void PolicyCentralModel::import_baseline() {
    const QString path = ask_farm_file();
    if (path.isEmpty() || farm_file_refused(path)) return;
    ProgramState& state = parts_.state;
    snapshot_data_grid();
    project.BaseLabel = path;
    project.recalc_needed = 1;
    project.project_modified = 1;
    if (!file_save()) {
        project.BaseLabel.clear();
        return;
    }
    get_baseline_data(project, state, parts_.dialogs, 1);
    if (project.is_practice()) project.enabled[kDuplicate] = true;
    if (project.is_numbers()) {
        get_future_data(project, state, parts_.dialogs, 1);
        number_project_get_dataitems(project, state, parts_.dialogs);
    } else if (does_farm_exist(project, state, 2)) {
        compare_baseline_future(project, state, parts_.dialogs, builder_services().annual_cost);
        // Opening the project rebuilds a practice project's grid from its scenarios: the session
        // works with that grid from here, not with one for the baseline it replaced.
        if (project.is_practice()) rebuild_for_import(QStringLiteral("baseline"));
    }
    save_import();
    show_builder_page();
    view_.refresh();
}

void PolicyCentralModel::import_future() {
    const QString path = ask_farm_file();
    if (path.isEmpty() || farm_file_refused(path)) return;
    ProgramState& state = parts_.state;
    snapshot_data_grid();
    project.recalc_needed = 1;
    project.project_modified = 1;
    project.FutureLabel = path;
    if (!file_save()) {
        project.FutureLabel.clear();
        return;
    }
    get_future_data(project, state, parts_.dialogs, 1);
    if (does_farm_exist(project, state, 1)) {
        compare_baseline_future(project, state, parts_.dialogs, builder_services().annual_cost);
        rebuild_for_import(QStringLiteral("future"));
    }
    save_import();
    show_builder_page();
    project.enabled[kFutureEdit] = true;
    view_.refresh();
}

void PolicyCentralModel::run_wizard_for(int scenario, bool create) {
    ProgramState& state = parts_.state;
    state.current_assessment_path.clear();
    if (create) state.current_farm_name.clear();
    project.recalc_needed = 1;
    project.project_modified = 1;
    state.xsave_scenario = scenario;
    if (create)
        state.policy_mode = 1;
    else
        state.wizard_mode = 1;
    const auto reset = [&state] {
        state.current_assessment_path.clear();
        state.xsave_scenario = 0;
        state.policy_mode = 0;
    };
    try {
        parts_.openers.run_wizard(state);
    } catch (...) {
        reset();
        throw;
    }
    reset();
}

void PolicyCentralModel::create_baseline() {
    ProgramState& state = parts_.state;
    run_wizard_for(1, true);
    get_baseline_data(project, state, parts_.dialogs, 1);
    if (project.is_numbers()) {
        duplicate_click(project, state, parts_.dialogs, builder_services());
        get_future_data(project, state, parts_.dialogs, 1);
        number_project_get_dataitems(project, state, parts_.dialogs);
    } else if (project.is_practice()) {
        if (does_farm_exist(project, state, 2))
            compare_baseline_future(project, state, parts_.dialogs, builder_services().annual_cost);
        project.enabled[kDuplicate] = true;
    }
    show_builder_page();
    view_.refresh();
}

void PolicyCentralModel::create_future() {
    ProgramState& state = parts_.state;
    run_wizard_for(2, true);
    get_future_data(project, state, parts_.dialogs, 1);
    if (project.project_type == u"3" && does_farm_exist(project, state, 1)) {
        snapshot_data_grid();
        compare_baseline_future(project, state, parts_.dialogs, builder_services().annual_cost);
        rebuild_data_grid();
    }
    show_builder_page();
    project.enabled[kFutureEdit] = true;
    view_.refresh();
}

void PolicyCentralModel::edit_future() {
    if (held_project_refused()) return;
    ProgramState& state = parts_.state;
    snapshot_data_grid();
    run_wizard_for(2, false);
    get_future_data(project, state, parts_.dialogs, 1);
    compare_baseline_future(project, state, parts_.dialogs, builder_services().annual_cost);
    rebuild_data_grid();
    show_builder_page();
    view_.refresh();
}

void PolicyCentralModel::edit_baseline() {
    if (held_project_refused()) return;
    edit_baseline_click(project, parts_.state, parts_.dialogs, builder_services());
    view_.refresh();
}

void PolicyCentralModel::duplicate() {
    // In a practice project the future now is the baseline: the data grid's circumstances and
    // the summary page follow the new comparison, as after the other scenario commands, so that
    // the next calculation cannot report a change between two identical scenarios.
    const bool practice = project.is_practice();
    if (practice) snapshot_data_grid();
    if (duplicate_click(project, parts_.state, parts_.dialogs, builder_services()) && practice) {
        if (does_farm_exist(project, parts_.state, 1)) rebuild_data_grid();
        show_builder_page();
    }
    view_.refresh();
}

void PolicyCentralModel::load_from_settings() {
    load_norm_factors_click(
        project, [this](Grid& g) { parts_.calculation.load_norm_factors_from_settings(g); });
    view_.refresh();
}

void PolicyCentralModel::show_notes() {
    window.panel = PolicyPanel::Notes;
    view_.refresh();
    view_.focus_notes();
}

void PolicyCentralModel::close_notes() {
    show_project_page();
    window.panel = PolicyPanel::Page;
    view_.refresh();
}

bool PolicyCentralModel::link_clicked(const QString& url) {
    switch (classify_policy_link(url)) {
        case PolicyLink::Navigate:
            return true;
        case PolicyLink::OpenProject:
            file_open();
            break;
        case PolicyLink::NewProject:
            file_new();
            break;
        case PolicyLink::Notes:
            show_notes();
            break;
        case PolicyLink::Data:
            select_node(QStringLiteral("D1"));
            break;
        case PolicyLink::Results:
            select_node(QStringLiteral("R1"));
            break;
        case PolicyLink::Policy:
            select_node(QStringLiteral("Y1"));
            break;
        case PolicyLink::NextRows:
        case PolicyLink::PreviousRows:
            turn_rows(classify_policy_link(url) == PolicyLink::NextRows);
            break;
    }
    return false;
}

// Which of the selection grid and the summary page shows, and whether the future row is usable,
// follow the project's type.
void PolicyCentralModel::show_type_controls() {
    window.data_select_visible = project.is_numbers();
    window.future_row_enabled = !project.is_numbers();
}

void PolicyCentralModel::option_click(const QString& type) {
    if (!window.options_enabled || parts_.state.policy_project_path.isEmpty()) return;
    // A project whose scenarios cannot be read now (in use, or replaced by a damaged copy) stops
    // the type's handling part way: the window is left as it was, its type among it, rather than
    // showing a type whose set-up never ran.
    const PolicyProject before = project;
    try {
        // A practice type rebuilds the data grid; the values typed for its circumstances come
        // back into it, or wait aside for a type that brings them back.
        snapshot_data_grid();
        project.project_type = type;
        project_type_selected(project, parts_.state, parts_.dialogs, builder_services());
        restore_data_grid(project);
    } catch (...) {
        project = before;
        view_.refresh();
        throw;
    }
    show_type_controls();
    view_.refresh();
}

}  // namespace kestran
