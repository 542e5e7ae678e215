#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "window_memory.h"

namespace kestran {

class SettingsStore;

// What the recent list asks of the file system: whether a file exists, and when it was last
// accessed (nothing when that cannot be read).
struct RecentFileFacts {
    std::function<bool(const QString& path)> exists;
    std::function<std::optional<QDateTime>(const QString& path)> last_access;
};
// The facts of the real file system.
RecentFileFacts system_file_facts();

// The File menu's recent project items 1..4 (index 0..3): each one's caption, "" while hidden,
// and whether the separator below them shows.
struct RecentPolicyMenu {
    std::array<QString, 4> captions;
    bool separator_visible = false;
};

// `PolicyCentral.get_Policy_files`: fills `recent_policy_files` 1..4 with the existing files
// among `Policy_Files1`..`Policy_Files4`, each path once (letter case counts), most recently
// accessed first; of equal times the later setting comes first; the rest are "". A file whose
// access time cannot be read ends the list there. Reads the settings store without writing it.
RecentPolicyMenu get_policy_files(RecentPolicyFiles& recent_policy_files,
                                  const SettingsStore& store, const RecentFileFacts& facts);

// Records `path` in `recent_policy_files` as the policy window does when it opens, creates or
// saves a project, by its canonical absolute path (`canonical_file_path`): unchanged when listed,
// else into the first empty entry, else into entry 4; then entries 1..4 are stored as
// `Policy_Files1`..`Policy_Files4`, all at once; a file that does not take them is told through
// the store, and the menu, read back from the store, lists what it holds.
void record_recent_policy_file(RecentPolicyFiles& recent_policy_files, const QString& path,
                               SettingsStore& store);

}  // namespace kestran
