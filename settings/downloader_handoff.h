#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace kestran {

class DialogService;
class SettingsStore;
struct ProgramState;
namespace update {
class UpdateVerifier;
}

// The downloader program's file name, in the program folder and, when a new one waits to be
// installed, in its `graphics` folder beside the manifest and signature it came with.
inline const QString kDownloaderProgramName = QStringLiteral("KESTRAN_Downloader");

// What the hand-off does to the running program, replaceable in tests: starting the downloader
// (its full path and arguments; true when it started) and ending the program at once, with no
// window's closing step.
struct HandoffHooks {
    std::function<bool(const QString& program, const QStringList& arguments)> start_process;
    std::function<void()> end_program;
};
// QProcess::startDetached and std::exit(0).
HandoffHooks program_handoff_hooks();

// `download_trigger`: hands item 1 (database), 2 (software) or 3 (downloader) over to the
// downloader once the user agrees: deletes a downloader copy waiting in `graphics/` first, then
// writes `Restart_Flag` and the "Download" keys in their order, all at once, starts the
// downloader, marks the hand-off in the program state and ends the program. Any other item
// number does nothing. False when the user declines, or when the settings file does not take the
// keys (told through the store): the program goes on.
bool download_trigger(int item, ProgramState& state, SettingsStore& store, DialogService& dialogs,
                      const QString& program_folder, const HandoffHooks& hooks);

// Installs a downloader waiting in `graphics/` over the program folder's one, but only when the
// manifest and signature beside it verify and list its exact size and hash; otherwise the
// current downloader stays and nothing is removed. A failed copy is reported as "Error: ",
// its number, ": " and its text. True when a new downloader was installed.
bool copy_downloader_to_app_folder(const QString& program_folder,
                                   const update::UpdateVerifier& verifier, DialogService& dialogs);

// The start-up's reading of `Restart_Flag`: true when a hand-off preceded this start; the flag
// is then written back as "0".
bool consume_restart_flag(SettingsStore& store);

}  // namespace kestran
