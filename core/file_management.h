#pragma once

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

#include "database.h"
#include "dialog_service.h"
#include "file_paths.h"
#include "file_replacement.h"
#include "program_state.h"

namespace kestran {

class SettingsStore;

// Opening farm assessment files as the current assessment, the assessment list (table `Files`
// of KESTRAN_Files.mdb), the main window's recent-file items and the small file helpers the
// whole program uses.

// What the main window shows of its recent-file items `mnuFileTemp1`..`mnuFileTemp4`: a caption
// per item (1..4; an empty caption hides the item) and whether the separator `s6` shows.
struct RecentFilesMenu {
    std::array<QString, ProgramState::kRecentFileCount> captions;
    bool separator_visible = false;
};

// The assessment list's one table.
TableDef files_table();

inline const QString kCannotOpenFileTitle = QStringLiteral("Cannot open file");

// Why the file at `path` cannot be read as a farm assessment (missing, not a farm assessment
// file, damaged: it fails SQLite's integrity check, read with its item table in one
// transaction, in use by another program, or keeping a change cut short that cannot be undone,
// each in its own words), as the message naming it; nothing when it can. Only reads the file:
// neither its content nor its times change.
std::optional<QString> farm_file_refusal(const QString& path);

// The same, and why it cannot be opened to be changed: not writable, its folder included.
// Every opening of a farm assessment in the window asks this before the file is read.
std::optional<QString> farm_assessment_file_refusal(
    const QString& path, const WritableCheck& writable = path_is_writable);

// Makes the file at `path` the current assessment: it must exist, be a farm assessment file
// and be writable, else one message names it and nothing changes. Then sets
// `current_assessment_path` and `current_farm_name`, records the file in the assessment list,
// sets its access time to now (so the recent-file order holds on mounts that do not keep access
// times), clears away what saves of it killed half way left beside it, and rebuilds the
// recent-file entries. True when the file is open; the caller then makes
// the main window's Edit and Run commands available.
bool open_farm_assessment_file(ProgramState& state, DialogService& dialogs, const QString& path,
                               const WritableCheck& writable = path_is_writable);

// The four most recently used existing files of the assessment list into `recent_files` 1..4,
// newest first, and the menu they make. Never fails: an unreadable list ends the rebuild.
RecentFilesMenu refresh_recent_files_menu(ProgramState& state);

// Adds a row to the assessment list, or rewrites the row of the same `location` (exact text of
// its canonical absolute path, `canonical_file_path`).
// The list's database is created when missing. Failures throw DatabaseError.
void remember_recent_file(const ProgramState& state, const QString& name, const QString& farm,
                          const QString& location);

// True when a file or folder exists at `path`.
bool file_exists(const QString& path);

// Copies `source` over `destination`; failures throw std::filesystem::filesystem_error.
void copy_file(const QString& source, const QString& destination);
// Selector 1 creation, 2 last access, 3 last modification (QDateTime), 4 size in bytes; an
// empty value for any other selector. A missing file throws std::runtime_error.
QVariant get_file_info(const QString& path, int selector);
// The text after the last "/" (empty when there is none or it ends the path); with flag 1
// without its extension (the last "." and what follows it), when it has one.
QString file_name_from_path(const QString& path, int flag);
// Remembers the folder of `path` (the documents folder for an empty path or a bare name) as
// `last_path` and as the setting "LastPath".
void remember_last_path(ProgramState& state, SettingsStore& store, const QString& path);

}  // namespace kestran
