#include "recent_projects.h"

#include <QFileInfo>

#include "file_management.h"
#include "settings_keys.h"
#include "settings_store.h"
#include "text_routines.h"

namespace kestran {

using namespace settings;

RecentFileFacts system_file_facts() {
    return {
        [](const QString& path) { return file_exists(path); },
        [](const QString& path) -> std::optional<QDateTime> {
            const QDateTime time = QFileInfo(path).lastRead();
            if (!time.isValid()) return std::nullopt;
            return time;
        },
    };
}

RecentPolicyMenu get_policy_files(RecentPolicyFiles& recent_policy_files,
                                  const SettingsStore& store, const RecentFileFacts& facts) {
    auto& entries = recent_policy_files;
    for (int s = 1; s <= 4; ++s) entries[s].clear();
    std::array<QString, 5> candidates;
    for (int i = 1; i <= 4; ++i)
        // A settings file written by hand may hold a path relative to the starting folder.
        candidates[i] =
            absolute_file_path(store.GetSetting(kMainApp, kSettings, policy_files_key(i)));
    const auto listed = [&](const QString& path) {
        for (int s = 1; s <= 4; ++s)
            if (entries[s] == path) return true;
        return false;
    };
    RecentPolicyMenu menu;
    for (int s = 1; s <= 4; ++s) {
        std::optional<QDateTime> slot_time;
        for (int i = 1; i <= 4; ++i) {
            const QString& candidate = candidates[i];
            if (candidate.isEmpty() || !facts.exists(candidate) || listed(candidate)) continue;
            const std::optional<QDateTime> time = facts.last_access(candidate);
            if (!time) return menu;
            if (!slot_time || *time >= *slot_time) {
                entries[s] = candidate;
                slot_time = time;
            }
        }
        if (!entries[s].isEmpty()) {
            menu.captions[s - 1] = shorten_path_for_display(entries[s]);
            menu.separator_visible = true;
        }
    }
    return menu;
}

void record_recent_policy_file(RecentPolicyFiles& recent_policy_files, const QString& opened,
                               SettingsStore& store) {
    auto& entries = recent_policy_files;
    // A file opened from the command line by a relative path is the same file File, Open names
    // by its full one, and the list must not hold it twice.
    const QString path = canonical_file_path(opened);
    bool placed = false;
    for (int s = 1; s <= 4 && !placed; ++s) placed = entries[s] == path;
    for (int s = 1; s <= 4 && !placed; ++s)
        if (entries[s].isEmpty()) {
            entries[s] = path;
            placed = true;
        }
    if (!placed) entries[4] = path;
    std::vector<SettingWrite> writes;
    for (int s = 1; s <= 4; ++s) writes.push_back({kSettings, policy_files_key(s), entries[s]});
    store.SaveAndTell(kMainApp, writes);
}

}  // namespace kestran
