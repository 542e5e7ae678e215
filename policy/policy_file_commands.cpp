#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <stdexcept>

#include "access_time.h"
#include "builder_commands.h"
#include "data_requirements.h"
#include "database_file_access.h"
#include "dialog_service.h"
#include "file_management.h"
#include "help_pages.h"
#include "policy_central_model.h"
#include "program_state.h"
#include "project_file_check.h"
#include "project_file_load.h"
#include "project_file_save.h"
#include "save_temporaries.h"
#include "scenario_reading.h"
#include "user_database_files.h"

namespace kestran {

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kPolicyField = QStringLiteral("Policy");

QString project_folder(const ProgramState& state) {
    return state.documents_folder + QStringLiteral("/My KESTRAN Files/");
}

// Opening a project marks it as the program's own: its general row's policy field is emptied,
// and a project without a general row gets one.
void mark_project_opened(Database& db) {
    Recordset rs = db.OpenRecordset(Select(kGeneral));
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    rs.setField(kPolicyField, QString());
    rs.Update();
}

// Whether the project carries that mark already, as every project this program opened or saved
// does: writing it again would change nothing, yet replace the whole file.
bool project_marked_opened(const QString& path) {
    Database db = Database::open_for_reading(path);
    Recordset rs = db.OpenRecordset(Select(kGeneral));
    if (rs.Eof()) return false;
    const QVariant policy = rs.field(kPolicyField);
    return policy.typeId() == QMetaType::QString && policy.toString().isEmpty();
}

}  // namespace

bool PolicyCentralModel::create_project_file(const QString& path) {
    if (!parts_.writable(folder_of_file(path))) return false;
    try {
        create_policy_project_db(path);
    } catch (const DatabaseError&) {
        return false;
    }
    return true;
}

// The project file at `path` becomes the window's project: `policy_project_path` names it from
// here on, so that the type's option handling inside the load reads this project's scenarios. A
// file that cannot be loaded leaves the path as it was. A project just read holds no change of
// the user's, whatever the load's own handling marked on the way (the type's option handling
// marks the project as its click does): nothing asks to save it until the user changes it.
bool PolicyCentralModel::load_project(PolicyProject& into, const QString& path) {
    ProgramState& state = parts_.state;
    const QString previous = state.policy_project_path;
    state.policy_project_path = path;
    // The project as read from here on is the one a save must find again; a file the loader
    // refuses is not kept as known.
    const bool known = state.file_stamps.knows(path);
    state.file_stamps.record(path);
    const bool loaded = read_policy_project(
        into, path, state, parts_.dialogs,
        [this](Grid& g) { parts_.calculation.load_norm_factors_from_settings(g); },
        builder_services());
    if (loaded) {
        into.project_modified = 0;
    } else {
        state.policy_project_path = previous;
        if (!known) state.file_stamps.forget(path);
    }
    return loaded;
}

void PolicyCentralModel::form_load() {
    ProgramState& state = parts_.state;
    project = PolicyProject();
    window = PolicyWindowState();
    project.recalc_needed = 1;
    project.single_data_row = 1;
    bool loaded = false;
    if (!state.policy_project_path.isEmpty()) {
        const QString path = state.policy_project_path;
        // The file named on the command line passes the check File, Open makes before anything
        // reads it whole.
        loaded = !project_file_refused(path) && load_project(project, path);
        if (loaded) {
            window.status_path = path;
            show_type_controls();
            show_project_page();
            get_policy_files(state.recent_policy_files, parts_.settings, parts_.file_facts);
            remember(path);
        } else {
            state.policy_project_path.clear();
        }
    }
    if (!loaded) {
        html_intro(page_context());
        parts_.calculation.load_norm_factors_from_settings(project.MSFlexGrid3);
    }
    refresh_recent_menu();
    view_.refresh();
}

bool PolicyCentralModel::query_unload() {
    if (!ask_to_save_changes()) return false;
    parts_.state.file_stamps.forget(parts_.state.policy_project_path);
    parts_.state.current_assessment_path.clear();
    parts_.state.policy_project_path.clear();
    return true;
}

bool PolicyCentralModel::ask_to_save_changes() {
    // The question's own box lets the window's events run: a close request (the close box
    // clicked again, or one held through a calculation) would otherwise ask again on top of it,
    // once for every request.
    if (asking_to_save_) return false;
    if (parts_.state.policy_project_path.isEmpty() || project.project_modified != 1) return true;
    const QScopedValueRollback asking(asking_to_save_, true);
    const int answer = parts_.dialogs.MsgBox(
        kSaveChangesText, msgbox::YesNoCancel + msgbox::Question, kSaveChangesTitle);
    if (answer == msgbox::Cancel) return false;
    if (answer == msgbox::Yes) return file_save();
    return true;
}

void PolicyCentralModel::timer_fired() {
    window.timer_on = false;
    refresh_recent_menu();
    view_.refresh();
}

void PolicyCentralModel::refresh_recent_menu() {
    window.recent_menu =
        get_policy_files(parts_.state.recent_policy_files, parts_.settings, parts_.file_facts);
}

void PolicyCentralModel::remember(const QString& path) {
    record_recent_policy_file(parts_.state.recent_policy_files, path, parts_.settings);
    refresh_recent_menu();
}

void PolicyCentralModel::set_scenario_buttons(bool on) {
    for (const QString& name : {kBaselineEdit, kBaselineCreate, kBaselineImport, kDuplicate,
                                kFutureEdit, kFutureCreate, kFutureImport})
        project.enabled[name] = on;
}

void PolicyCentralModel::file_new() {
    if (!ask_to_save_changes()) return;
    ProgramState& state = parts_.state;
    const QString path = parts_.dialogs.save_file(kProjectDialogSaveTitle, project_folder(state),
                                                  kProjectFilter, QString());
    if (path.isEmpty()) return;
    if (!create_project_file(path)) {
        parts_.dialogs.MsgBox(
            QStringLiteral("The policy project \"%1\" cannot be created. Please choose a folder "
                           "you can write to.")
                .arg(path),
            msgbox::OKOnly + msgbox::Critical, kCannotProceedTitle);
        return;
    }
    PolicyProject fresh;
    fresh.recalc_needed = 1;
    if (!load_project(fresh, path)) return;
    project = std::move(fresh);
    remember(path);
    window.options_enabled = true;
    show_project_page();
    window.status_path = path;
    set_scenario_buttons(false);
    show_type_controls();
    ++window.tree_expansions;
    select_node(QStringLiteral("Y1"));
    window.timer_on = true;
    view_.refresh();
}

void PolicyCentralModel::file_open() {
    if (!ask_to_save_changes()) return;
    const QString path = parts_.dialogs.open_file(kProjectDialogOpenTitle,
                                                  project_folder(parts_.state), kProjectFilter);
    if (!path.isEmpty()) open_pfile(path);
}

void PolicyCentralModel::open_recent(int entry) {
    if (entry < 1 || entry > 4) return;
    const QString path = parts_.state.recent_policy_files[entry];
    if (path.isEmpty() || !ask_to_save_changes()) return;
    open_pfile(path);
}

bool PolicyCentralModel::project_file_refused(const QString& path) {
    QString refusal;
    if (std::optional<QString> missing = file_presence_refusal(path)) {
        refusal = *missing;
    } else {
        try {
            Database db = Database::open_user_file(path);
            read_and_check_integrity(db, path, [&] { require_policy_project_tables(db); });
            if (opened_read_only(db) || !parts_.writable(path) ||
                !parts_.writable(folder_of_file(path)))
                refusal = QStringLiteral(
                              "The file \"%1\" cannot be written, so changes to it could not be "
                              "saved. Copy it to a folder you can write to and open the copy.")
                              .arg(path);
        } catch (const DatabaseError& error) {
            refusal = policy_project_refusal(path, error);
        }
    }
    if (refusal.isEmpty()) return false;
    parts_.dialogs.MsgBox(refusal, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
    return true;
}

bool PolicyCentralModel::held_project_refused() {
    const QString& path = parts_.state.policy_project_path;
    return !path.isEmpty() && project_file_refused(path);
}

bool PolicyCentralModel::open_pfile(const QString& path) {
    if (project_file_refused(path)) return false;
    ProgramState& state = parts_.state;
    const QString previous_path = state.policy_project_path;
    PolicyProject opened;
    opened.recalc_needed = 1;
    // The file is marked as opened only once it has been read whole: a file the loader refuses
    // stays exactly as it was.
    if (!load_project(opened, path)) return false;
    try {
        // The mark is this window's own write: the file read a moment ago is still the version
        // a save must find, so the next save asks nothing unless another instance wrote since.
        // A project another instance saved in that moment is left unmarked, and the next save
        // asks.
        if (!project_marked_opened(path))
            state.file_stamps.own_write(path, [&](const FileStamp* known) {
                update_user_file(path, mark_project_opened, parts_.writable, known);
            });
    } catch (const DatabaseError& error) {
        state.policy_project_path = previous_path;
        parts_.dialogs.MsgBox(policy_project_refusal(path, error),
                              msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
        return false;
    }
    touch_access_time(path);
    project = std::move(opened);
    remember(path);
    window.options_enabled = true;
    window.status_path = path;
    show_project_page();
    show_builder_page();
    ++window.tree_expansions;
    // The pane shows the project page, so the tree highlights its node, whatever was before.
    window.selected_node = QStringLiteral("P1");
    window.panel = PolicyPanel::Page;
    window.edit_commands_enabled = false;
    const bool future_edit = project.is_enabled(kFutureEdit);
    set_scenario_buttons(project.is_practice());
    project.enabled[kBaselineEdit] = true;
    project.enabled[kBaselineCreate] = true;
    project.enabled[kBaselineImport] = true;
    if (!project.is_practice()) project.enabled[kFutureEdit] = future_edit;
    show_type_controls();
    window.timer_on = true;
    view_.refresh();
    return true;
}

bool PolicyCentralModel::file_save() {
    ProgramState& state = parts_.state;
    const QString path = state.policy_project_path;
    if (path.isEmpty()) return file_save_as();
    SaveOptions options;
    options.writable = parts_.writable;
    bool saved = false;
    const SaveCheck done =
        state.file_stamps.checked_save(path, parts_.dialogs, [&](const FileStamp& replaced) {
            options.replaced = replaced;
            saved = save_policy_hub(project, state, parts_.dialogs, options);
        });
    if (done == SaveCheck::SaveAs) return file_save_as();
    if (done == SaveCheck::Cancel) return false;
    if (saved) state.file_stamps.record(path);
    // The project page shows the file's name and state, which the save may have changed.
    if (saved && window.selected_node == u"P1") show_project_page();
    view_.refresh();
    return saved;
}

bool PolicyCentralModel::file_save_as() {
    ProgramState& state = parts_.state;
    const QString path = parts_.dialogs.save_file(kProjectDialogSaveTitle, project_folder(state),
                                                  kProjectFilter, QString());
    if (path.isEmpty()) return false;
    const auto save_error = [this](const std::exception& error) {
        parts_.dialogs.MsgBox(save_error_text(error), msgbox::OKOnly + msgbox::Critical,
                              kSaveErrorTitle);
        return false;
    };
    const std::runtime_error folder_refused(QStringLiteral("The folder \"%1\" cannot be written.")
                                                .arg(folder_of_file(path))
                                                .toStdString());
    const QString open_project = state.policy_project_path;
    if (path == open_project) return false;
    if (!parts_.writable(folder_of_file(path))) return save_error(folder_refused);
    // A file replaced keeps its permissions and group, and a failed save leaves it whole. It is
    // replaced only as it was when chosen, never over another program's write into it since.
    // The copy is this window's version of the project, whoever saved the open file since.
    SaveCheck done = SaveCheck::Cancel;
    try {
        done = state.file_stamps.checked_save(path, parts_.dialogs, [&](const FileStamp& replaced) {
            if (open_project.isEmpty())
                build_user_file(
                    path, replaced, policy_project_tables(), [](Database&) {}, parts_.writable);
            else
                copy_user_file(state.file_stamps.known_version(open_project), path, replaced);
        });
    } catch (const DatabaseError& error) {
        return save_error(error);
    }
    if (done == SaveCheck::SaveAs) return file_save_as();
    if (done == SaveCheck::Cancel) return false;
    if (!open_project.isEmpty()) state.file_stamps.forget(open_project);
    state.file_stamps.record(path);
    state.policy_project_path = path;
    window.status_path = path;
    remember(path);
    return file_save();
}

void PolicyCentralModel::file_close() { view_.close_window(); }

void PolicyCentralModel::print(PrintCommand command) {
    const bool summary = window.panel == PolicyPanel::Builder && !window.data_select_visible;
    if (window.panel == PolicyPanel::Data && view_.pages.data_grid_page_stale())
        print_data_grid(project, page_context());
    view_.print_page(
        summary ? PolicyPageView::Browser::WebBrowser2 : PolicyPageView::Browser::WebBrowser1,
        command);
}

void PolicyCentralModel::show_me() {
    parts_.openers.open_document(help_page_path(parts_.program_folder, kHelpContentsPage));
}

void PolicyCentralModel::farm_assessment_wizard() {
    ProgramState& state = parts_.state;
    state.wizard_mode = 0;
    const QString project_path = state.policy_project_path;
    state.policy_project_path.clear();
    try {
        parts_.openers.run_wizard(state);
    } catch (...) {
        state.policy_project_path = project_path;
        throw;
    }
    state.policy_project_path = project_path;
}

void PolicyCentralModel::database_search() { parts_.openers.show_search(); }

}  // namespace kestran
