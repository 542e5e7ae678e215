/*
 * Connects the main window to the settings dialog, the update check, the downloader hand-over and
 * the assessment list. Each entry builds its helpers for the length of the call, a network manager
 * and the built-in verifier, and the dialogs run modally.
 */
#include "settings_entry_points.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QNetworkAccessManager>
#include <QUrl>

#include "downloader_handoff.h"
#include "open_model_window.h"
#include "program_state.h"
#include "settings_dialog.h"
#include "update_verifier.h"

namespace kestran {
namespace {

QString program_folder() { return QCoreApplication::applicationDirPath(); }

// The program's update source, with its link opening routed to the desktop's default handler.
UpdateCheckSource update_source(const ProgramState& state, const SettingsStore& store,
                                QNetworkAccessManager& network) {
    UpdateCheckSource source = program_update_source(state, store, network);
    source.open_url = [](const QUrl& url) { QDesktopServices::openUrl(url); };
    return source;
}

}  // namespace

int show_settings_dialog(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                         QWidget* parent, bool updates_tab) {
    // Lives on the stack until exec returns, because the dialog's update source uses it.
    QNetworkAccessManager network;
    const update::UpdateVerifier verifier = update::UpdateVerifier::built_in();
    SettingsDialog dialog(
        {state, store, dialogs, update_source(state, store, network), program_folder(), verifier,
         [&](int item) { start_downloader_handoff(item, state, dialogs, store); }},
        parent);
    if (updates_tab) {
        dialog.select_tab(SettingsDialog::Updates);
        // Run before exec, so the dialog opens already showing the check's outcome.
        dialog.check_for_updates();
    }
    return dialog.exec();
}

UpdateOutcome check_for_update(ProgramState& state, DialogService& dialogs, SettingsStore& store) {
    QNetworkAccessManager network;
    copy_downloader_to_app_folder(program_folder(), update::UpdateVerifier::built_in(), dialogs);
    return check_for_update(state, update_source(state, store, network), dialogs);
}

void start_downloader_handoff(int item, ProgramState& state, DialogService& dialogs,
                              SettingsStore& store) {
    download_trigger(item, state, store, dialogs, program_folder(), program_handoff_hooks());
}

void resume_after_handoff(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                          QWidget* parent) {
    // The flag is consumed first, whether or not an update is still listed.
    if (consume_restart_flag(store) && state.update_available == 1)
        show_settings_dialog(state, dialogs, store, parent, true);
}

void show_assessment_list(ProgramState& state, DialogService& dialogs, SettingsStore& store,
                          AssessmentListHooks hooks, QWidget* parent) {
    // A caller that gives no folder opener gets one that opens the folder through the desktop.
    if (!hooks.open_folder)
        hooks.open_folder = [](const QString& folder) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        };
    AssessmentList list(state, store, dialogs, std::move(hooks));
    OpenModelWindow window(list, state.show_open_files == 1,
                           QDir(program_folder()).filePath(QStringLiteral("graphics")), parent);
    window.exec();
}

}  // namespace kestran
