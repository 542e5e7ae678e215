/*
 * Tests how the recent policy file list is read from settings, sorted and shortened into menu
 * captions, and how a new file is recorded back. Four settings keys feed a 1-based
 * RecentPolicyFiles. get_policy_files filters and orders those keys into the entries and a
 * RecentPolicyMenu, checking files through RecentFileFacts, which here looks paths up in a map.
 * record_recent_policy_file writes the entries back to the store. A blocked settings store shows
 * what happens when a write fails.
 */
#include "recent_projects.h"

#include <gtest/gtest.h>

#include <map>

#include "settings_keys.h"
#include "settings_store.h"
#include "unwritable_settings.h"

namespace kestran {
using namespace settings;
namespace {

// Files by path with their access times; a path without a time exists but cannot be dated.
class RecentProjectsTest : public ::testing::Test {
  protected:
    // Every test starts with all four keys set to empty strings.
    void SetUp() override { set_values({}); }
    // Key numbers start at 1, so values[0] goes to key 1.
    void set_values(const std::array<QString, 4>& values) {
        for (int i = 0; i < 4; ++i)
            store.SaveSetting(kMainApp, kSettings, policy_files_key(i + 1), values[i]);
    }
    RecentPolicyMenu rebuild() { return get_policy_files(recent, store, facts); }
    // The entries are read at indexes 1 to 4, matching the keys.
    std::array<QString, 4> entries() const { return {recent[1], recent[2], recent[3], recent[4]}; }

    SettingsStore store;
    RecentPolicyFiles recent;
    std::map<QString, std::optional<QDateTime>> files;
    // A path exists when it is in the map, and its time is whatever the map holds, which may be no
    // time.
    RecentFileFacts facts{
        [this](const QString& p) { return files.count(p) > 0; },
        [this](const QString& p) { return files.at(p); },
    };
    const QDateTime t0 = QDateTime(QDate(2026, 1, 1), QTime(12, 0), Qt::UTC);
};

TEST_F(RecentProjectsTest, NoValuesHideEverything) {
    const RecentPolicyMenu menu = rebuild();
    EXPECT_FALSE(menu.separator_visible);
    EXPECT_EQ(menu.captions, (std::array<QString, 4>{}));
    EXPECT_EQ(entries(), (std::array<QString, 4>{}));
}

TEST_F(RecentProjectsTest, NewestFirstEachOnceWithoutGaps) {
    files = {{"/p/a.kpp", t0}, {"/p/b.kpp", t0.addSecs(60)}, {"/p/A.kpp", t0.addSecs(30)}};
    // The list holds a missing file and a repeated path; until rebuild runs, the entries stay
    // empty.
    set_values({"/p/a.kpp", "/p/gone.kpp", "/p/b.kpp", "/p/a.kpp"});
    EXPECT_EQ(entries(), (std::array<QString, 4>{}));
    const RecentPolicyMenu menu = rebuild();
    // b (t0+60) comes before a (t0); gone is dropped, the repeated a appears once, and the free
    // slots are moved to the end.
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/p/b.kpp", "/p/a.kpp", "", ""}));
    EXPECT_TRUE(menu.separator_visible);
    EXPECT_EQ(menu.captions, (std::array<QString, 4>{"/p/b.kpp", "/p/a.kpp", "", ""}));
    // Letter case makes another path.
    set_values({"/p/a.kpp", "/p/A.kpp", "", ""});
    rebuild();
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/p/A.kpp", "/p/a.kpp", "", ""}));
    // The settings keep their own order.
    EXPECT_EQ(store.GetSetting(kMainApp, kSettings, policy_files_key(1)), "/p/a.kpp");
}

TEST_F(RecentProjectsTest, EqualTimesListTheLaterSettingFirst) {
    files = {{"/1", t0}, {"/2", t0}, {"/3", t0}, {"/4", t0}};
    set_values({"/1", "/2", "/3", "/4"});
    rebuild();
    // When all times are equal, the order is the reverse of the keys: 4, 3, 2, 1.
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/4", "/3", "/2", "/1"}));
}

TEST_F(RecentProjectsTest, UndatableFileEndsTheList) {
    // /2 exists but has no time, so the list stops there and /2 is not listed.
    files = {{"/1", t0}, {"/2", std::nullopt}};
    set_values({"/1", "/2", "", ""});
    const RecentPolicyMenu menu = rebuild();
    // The entries keep /1 even though no caption was written for its slot.
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/1", "", "", ""}));
    EXPECT_EQ(menu.captions[0], QString());  // its slot was not finished
}

TEST_F(RecentProjectsTest, CaptionsShortenLongPaths) {
    // 8 + 28 + 4 = 40 characters, the longest path that is kept whole.
    const QString forty = QStringLiteral("/folder/") + QString(28, u'x') + QStringLiteral(".kpp");
    const QString forty_one = forty + QStringLiteral("z");
    ASSERT_EQ(forty.size(), 40);
    files = {{forty, t0.addSecs(1)}, {forty_one, t0}};
    set_values({forty, forty_one, "", ""});
    const RecentPolicyMenu menu = rebuild();
    EXPECT_EQ(menu.captions[0], forty);
    // The 41-character path becomes 3 + 3 + 34 = 40 characters: its first three, "..." and its
    // last 34.
    EXPECT_EQ(menu.captions[1], forty_one.left(3) + QStringLiteral("...") + forty_one.right(34));
}

TEST_F(RecentProjectsTest, RecordingFillsTheFirstFreeEntryElseTheLast) {
    record_recent_policy_file(recent, "/a", store);
    record_recent_policy_file(recent, "/b", store);
    // Recording a path already present changes nothing.
    record_recent_policy_file(recent, "/a", store);
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/a", "/b", "", ""}));
    record_recent_policy_file(recent, "/c", store);
    record_recent_policy_file(recent, "/d", store);
    // With all four slots full, /e overwrites slot 4 and /d is lost.
    record_recent_policy_file(recent, "/e", store);
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/a", "/b", "/c", "/e"}));
    EXPECT_EQ(store.GetSetting(kMainApp, kSettings, policy_files_key(4)), "/e");
}

TEST_F(RecentProjectsTest, RecordingWritesBackEvenWhenUnchangedAndCaseCounts) {
    record_recent_policy_file(recent, "/a", store);
    record_recent_policy_file(recent, "/b", store);
    // Key 3 is changed behind the entries' back; recording /a, even with no change, writes every
    // entry again and clears it.
    store.SaveSetting(kMainApp, kSettings, policy_files_key(3), "/gone");
    record_recent_policy_file(recent, "/a", store);
    EXPECT_EQ(store.GetSetting(kMainApp, kSettings, policy_files_key(3)), "");
    // /A is not the same as /a, so it takes the next free slot.
    record_recent_policy_file(recent, "/A", store);
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/a", "/b", "/A", ""}));
}

// Entries the settings file does not take are told once, not once for each, and the menu lists
// what the file holds.
TEST_F(RecentProjectsTest, EntriesTheFileDoesNotTakeAreToldOnceAndNotListed) {
    ScriptedDialogService dialogs;
    // The blocked store holds only /a at key 1 and refuses the writes.
    test::BlockedMainSettings blocked(store, dialogs, {{kSettings, policy_files_key(1), "/a"}});
    ASSERT_TRUE(blocked.ready());
    files = {{"/a", t0}, {"/b", t0.addSecs(60)}};
    rebuild();
    // One OK answer is queued for the single failure message.
    dialogs.answer_msgbox(msgbox::OK);
    record_recent_policy_file(recent, "/b", store);
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    // /b was never stored, so the next rebuild lists only /a.
    EXPECT_EQ(rebuild().captions[0], "/a");
    EXPECT_EQ(entries(), (std::array<QString, 4>{"/a", "", "", ""}));
}

}  // namespace
}  // namespace kestran
