/*
 * Holds the main window's logic over a view that may be absent: every view call is skipped until
 * attach supplies one. Launcher pairs and page links go through fireexe, which looks up the
 * command and runs it under run_guarded. The open assessment lives in ProgramState as a path and
 * farm name. open_and_show and show_summary_or snapshot and restore it, so a failure still leaves
 * page, state and Edit/Run in agreement. commands_available_ mirrors whether Edit and Run are
 * enabled and is pushed to the view on each change.
 */
#include "main_window_model.h"

#include <QDir>
#include <QScopeGuard>

#include "file_management.h"
#include "guarded_command.h"
#include "help_pages.h"
#include "main_commands.h"
#include "page_links.h"
#include "settings_keys.h"

namespace kestran {

// pages_ and launcher_ read parts_, which is declared first and so is already filled. pages_ gets
// this model as its PageArea, so its page changes reach the view through here.
MainWindowModel::MainWindowModel(Parts parts)
    : parts_(std::move(parts)),
      pages_(parts_.state, parts_.windows, parts_.dialogs, *this, parts_.program_folder,
             parts_.stamp),
      launcher_(parts_.state.admin_mode == 1) {}

void MainWindowModel::attach(MainWindowView* view) {
    view_ = view;
    // Pushes the current Edit/Run state at once, so a view attached late starts in step.
    if (view_) view_->assessment_commands_changed(commands_available_);
}

void MainWindowModel::navigate(const QString& page_file) {
    if (view_) view_->navigate(page_file);
}

void MainWindowModel::repaint() {
    if (view_) view_->repaint();
}

void MainWindowModel::set_assessment_commands(bool available) {
    commands_available_ = available;
    if (view_) view_->assessment_commands_changed(available);
}

void MainWindowModel::show_summary() {
    // The guard clears the busy pointer on every exit, including when the summary is left by an
    // exception.
    if (view_) view_->set_busy(true);
    const auto normal_pointer = qScopeGuard([this] {
        if (view_) view_->set_busy(false);
    });
    pages_.show_assessment_summary();
    set_assessment_commands(!parts_.state.current_assessment_path.isEmpty());
}

void MainWindowModel::run_wizard(WizardOpening opening) {
    // New opens the wizard with no file. Edit and Run pass the current path.
    parts_.windows.open_wizard(
        opening, opening == WizardOpening::New ? QString() : parts_.state.current_assessment_path);
    // A save in the wizard records the file in the assessment list.
    refresh_recent_files();
    repaint();
    // With an empty fallback, a summary that fails after the wizard leaves nothing open.
    show_summary_or({});
}

void MainWindowModel::fireexe(int lv, int exe1) {
    const std::optional<MainCommand> command = command_for(lv, exe1);
    // A pair with no command does nothing.
    if (command) run_guarded(parts_.dialogs, [&] { run_command(*command); });
}

void MainWindowModel::run_command(MainCommand command) {
    ProgramState& state = parts_.state;
    switch (command) {
        case MainCommand::Settings:
            parts_.windows.open_settings();
            break;
        case MainCommand::DatabaseSearch:
            parts_.windows.open_database_search(false);
            break;
        case MainCommand::Administration:
            parts_.windows.open_administration();
            break;
        case MainCommand::PolicyProject:
            open_policy_window();
            pages_.show_welcome_page();
            break;
        case MainCommand::OpenFarmAssessment:
            open_assessment_list();
            repaint();
            show_summary_or({});
            break;
        case MainCommand::NewFarmAssessment:
            // New clears the open assessment and turns Edit/Run off before the wizard starts.
            state.current_assessment_path.clear();
            state.current_farm_name.clear();
            set_assessment_commands(false);
            pages_.show_welcome_page();
            run_wizard(WizardOpening::New);
            break;
        case MainCommand::EditFarmAssessment:
            // Returns without opening the wizard when Edit/Run is off or a fresh check refuses the
            // file. wizard_mode is 1 for Edit and 0 for Run.
            if (!commands_available_ || held_assessment_refused()) return;
            state.wizard_mode = 1;
            run_wizard(WizardOpening::Edit);
            break;
        case MainCommand::RunCurrentAssessment:
            if (!commands_available_ || held_assessment_refused()) return;
            state.wizard_mode = 0;
            run_wizard(WizardOpening::Run);
            break;
    }
}

bool MainWindowModel::held_assessment_refused() {
    const std::optional<QString> why =
        farm_assessment_file_refusal(parts_.state.current_assessment_path);
    // A refusal empties the open assessment, so the following show_summary turns Edit and Run off.
    if (!why) return false;
    parts_.dialogs.MsgBox(*why, msgbox::OKOnly + msgbox::Critical, kCannotOpenFileTitle);
    make_open({});
    show_summary();
    return true;
}

bool MainWindowModel::open_assessment_file(const QString& path) {
    // On failure neither the commands nor the recent-file items change.
    if (!open_farm_assessment_file(parts_.state, parts_.dialogs, path)) return false;
    set_assessment_commands(true);
    refresh_recent_files();
    return true;
}

void MainWindowModel::refresh_recent_files() {
    const RecentFilesMenu menu = refresh_recent_files_menu(parts_.state);
    if (view_) view_->recent_files_changed(menu);
}

void MainWindowModel::open_assessment_list() {
    parts_.windows.open_assessment_list();
    refresh_recent_files();
}

void MainWindowModel::open_policy_window() {
    parts_.windows.open_policy_window();
    refresh_recent_files();
    // Closing the policy window leaves no assessment open: Edit and Run would open an empty
    // wizard.
    set_assessment_commands(!parts_.state.current_assessment_path.isEmpty());
}

void MainWindowModel::file_open() {
    const QString folder =
        QDir(parts_.state.documents_folder).filePath(QStringLiteral("My KESTRAN Files"));
    const QString path =
        parts_.dialogs.open_file(QStringLiteral("Open Farm Assessment"), folder,
                                 QStringLiteral("KESTRAN Farm Assessment (*.kmd)"));
    if (!path.isEmpty()) open_and_show(path);
}

void MainWindowModel::open_recent_file(int n) {
    // Accepts only 1 up to kRecentFileCount - 1, so index 0 of recent_files is never opened from
    // here.
    if (n < 1 || n >= ProgramState::kRecentFileCount) return;
    const QString path = parts_.state.recent_files[n];
    if (!path.isEmpty()) open_and_show(path);
}

void MainWindowModel::open_and_show(const QString& path) {
    // The snapshot lets a failure part way restore the assessment that was open.
    const OpenAssessment before = open_assessment();
    bool opened = false;
    if (!run_guarded(parts_.dialogs, [&] { opened = open_assessment_file(path); })) {
        // Stopped part way: the assessment open before stays open, the page still showing it.
        make_open(before);
        set_assessment_commands(!before.path.isEmpty());
        return;
    }
    // A refused open changed nothing shown, so nothing is redrawn.
    if (!opened) return;
    repaint();
    show_summary_or(before);
}

MainWindowModel::OpenAssessment MainWindowModel::open_assessment() const {
    return {parts_.state.current_assessment_path, parts_.state.current_farm_name};
}

void MainWindowModel::make_open(const OpenAssessment& assessment) {
    parts_.state.current_assessment_path = assessment.path;
    parts_.state.current_farm_name = assessment.farm_name;
}

void MainWindowModel::show_summary_or(const OpenAssessment& fallback) {
    const ProgramState& state = parts_.state;
    QStringList failed;
    // Tries up to three candidates in order: the assessment now open, the fallback, then none.
    // Paths that already failed are skipped. For example, if "b.kmd" is open and throws while
    // "a.kmd" is the fallback, "a.kmd" is made open and shown. Had the fallback also been "b.kmd",
    // it would be skipped and none shown.
    for (const OpenAssessment& candidate : {open_assessment(), fallback, OpenAssessment{}}) {
        if (failed.contains(candidate.path)) continue;
        make_open(candidate);
        const bool shown = run_guarded(parts_.dialogs, [this] { show_summary(); });
        // The summary's own refusal of a file it cannot read leaves none open, on the welcome
        // page; that is shown too.
        const bool refused =
            shown && !candidate.path.isEmpty() && state.current_assessment_path.isEmpty();
        // A refusal by the summary itself, which cleared the path, is kept only when there is no
        // fallback. Otherwise the fallback is tried next.
        if (shown && (!refused || fallback.path.isEmpty())) return;
        failed << candidate.path;
    }
    // Reached when every candidate failed or was skipped. Nothing is open and Edit/Run is off.
    make_open({});
    set_assessment_commands(false);
}

void MainWindowModel::help_show_me() {
    parts_.open_externally(help_page_path(parts_.program_folder, kHelpContentsPage));
}

void MainWindowModel::help_about() {
    if (view_) view_->show_about_box();
}

void MainWindowModel::help_website() {
    parts_.open_externally(help_page_path(parts_.program_folder, kAboutPage));
}

void MainWindowModel::funding_body_website() { help_website(); }

void MainWindowModel::help_check_for_updates() { parts_.windows.open_settings_for_updates(); }

bool MainWindowModel::link_clicked(const QString& target) {
    // Only Follow returns true, which lets the area show the page. Every other action returns
    // false so the browser drops the navigation.
    switch (classify_link(target)) {
        case LinkAction::Follow:
            return true;
        case LinkAction::OpenInBrowser:
            parts_.open_externally(target);
            return false;
        case LinkAction::Refuse:
            return false;
        case LinkAction::EditAssessment:
            // Edit and Run links go through the dispatcher pairs, so they get the same
            // availability and file checks as the launcher.
            fireexe(3, 3);
            return false;
        case LinkAction::RunAssessment:
            fireexe(3, 4);
            return false;
        case LinkAction::ShowMe:
            help_show_me();
            return false;
        case LinkAction::CheckForUpdates:
            help_check_for_updates();
            return false;
    }
    return false;
}

void MainWindowModel::store_open_launcher_section() {
    // open_section gives 0 to 3, and that number is what is saved.
    const int section = launcher_.open_section();
    if (!parts_.settings.SaveAndTell(settings::kMainApp, settings::kSettings,
                                    settings::kOutlookFrame.name, QString::number(section)))
        parts_.state.outlook_pane = section;
}

}  // namespace kestran
