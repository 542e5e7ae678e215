#include "settings_store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include "dialog_service.h"
#include "file_bytes.h"
#include "unwritable_settings.h"

namespace kestran {
namespace {

const QString kApp = QStringLiteral("KESTRAN_DB1");
const QString kSection = QStringLiteral("Settings");

// Values written together reach the file together; a key written twice keeps the last value.
TEST(SettingsStore, ValuesWrittenTogetherAreAllKept) {
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    SettingsStore store;
    EXPECT_EQ(
        store.SaveSettings(kApp, {{kSection, "a", "1"}, {"Other", "b", "2"}, {kSection, "a", "3"}}),
        std::nullopt);
    EXPECT_EQ(store.GetSetting(kApp, kSection, "a"), "3");
    EXPECT_EQ(store.GetSetting(kApp, "Other", "b"), "2");
    EXPECT_TRUE(test::read_all(settings_file(kApp)).contains("a=3"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
}

// A settings file that cannot be written: the failure names the file and the system's reason, and
// no later read gives a value the file does not hold, whether the values were written together or
// one by one; the file keeps its bytes.
TEST(SettingsStore, AWriteTheFileDoesNotTakeIsNamedAndNotKept) {
    for (const auto& c : test::UnwritableSettings::kCases) {
        SCOPED_TRACE(c.what);
        test::UnwritableSettings folder(c.way);
        ASSERT_TRUE(folder.ready()) << folder.why_not().toStdString();
        SettingsStore store;
        store.SaveSetting(kApp, kSection, "kept", "old");
        const QString file = settings_file(kApp);
        ASSERT_EQ(store.GetSetting(kApp, kSection, "kept"), "old");
        folder.block(file);
        const QByteArray before = test::read_all(file);
        const QString kept_before = store.GetSetting(kApp, kSection, "kept", "absent");

        const std::optional<QString> failure = store.SaveSettings(
            kApp,
            {{kSection, "kept", "new"}, {kSection, "added", "new"}, {kSection, "kept", "newer"}});
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(*failure, QStringLiteral("The settings file \"%1\" cannot be written: %2.")
                                .arg(file, QLatin1String(c.reason)));
        EXPECT_EQ(store.GetSetting(kApp, kSection, "kept", "absent"), kept_before);
        EXPECT_EQ(store.GetSetting(kApp, kSection, "added", "absent"), "absent");

        store.SaveSetting(kApp, kSection, "kept", "one");
        store.SaveSetting(kApp, kSection, "single", "one");
        EXPECT_EQ(store.GetSetting(kApp, kSection, "kept", "absent"), kept_before);
        EXPECT_EQ(store.GetSetting(kApp, kSection, "single", "absent"), "absent");
        EXPECT_EQ(test::read_all(file), before);
    }
}

// A write that fails is told once, in words naming the file and the reason, however many values
// it held; one that succeeds, or a store with nowhere to tell, asks nothing.
TEST(SettingsStore, SaveAndTellTellsAFailureOnce) {
    SettingsStore store;
    ScriptedDialogService dialogs;
    {
        test::UnwritableSettings folder(test::UnwritableSettings::FileIsAFolder);
        store.tell_failures_through(&dialogs);
        EXPECT_EQ(store.SaveAndTell(kApp, kSection, "a", "1"), std::nullopt);
        EXPECT_TRUE(dialogs.asked().empty());
    }
    test::BlockedMainSettings blocked(store, dialogs, {{kSection, "a", "1"}});
    ASSERT_TRUE(blocked.ready());
    dialogs.answer_msgbox(msgbox::OK);
    const std::optional<QString> failure =
        store.SaveAndTell(kApp, {{kSection, "a", "2"}, {kSection, "b", "2"}});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(blocked.prompts(), std::vector<QString>{test::BlockedMainSettings::told()});
    EXPECT_EQ(settings_not_saved_text(*failure), test::BlockedMainSettings::told());
    EXPECT_EQ(dialogs.asked()[0].title, "Settings");
    EXPECT_EQ(store.GetSetting(kApp, kSection, "a"), "1");

    store.tell_failures_through(nullptr);
    EXPECT_TRUE(store.SaveAndTell(kApp, kSection, "a", "3").has_value());
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

// A settings file its user wrote by hand: a value with an unquoted "," (which QSettings reads as
// a list, "27" and "5") reads as the text written, and a write changes the lines of the keys
// written alone, every other line (comments, spacing, a key given twice, that value) kept byte
// for byte; a value written as the file holds it changes nothing. Where the lines cannot be kept
// so (a value running on over two lines), the file is in QSettings' own form with every value
// read as before.
TEST(SettingsStore, AWriteChangesOnlyTheLinesOfTheKeysWrittenAndReadsValuesAsWritten) {
    QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    const QByteArray by_hand = "; mine\n[Settings]\na=27,5\nb = 2 ; two\n\n[Other]\nc=x\n";
    const struct {
        const char* what;
        QByteArray before;
        std::vector<SettingWrite> writes;
        QByteArray after;
    } cases[] = {
        {"as it stands", by_hand, {{kSection, "a", "27,5"}, {"Other", "c", "x"}}, by_hand},
        {"a key's value",
         by_hand,
         {{kSection, "b", "3"}},
         "; mine\n[Settings]\na=27,5\nb=3\n\n[Other]\nc=x\n"},
        {"a new key",
         by_hand,
         {{kSection, "d", "4"}},
         "; mine\n[Settings]\nd=4\na=27,5\nb = 2 ; two\n\n[Other]\nc=x\n"},
        {"a new section", by_hand, {{"New", "e", "5,5"}}, by_hand + "\n[New]\ne=\"5,5\"\n"},
        {"a key given twice",
         "[Settings]\na=1\nb=2\na=27,5\n",
         {{kSection, "a", "3"}},
         "[Settings]\nb=2\na=3\n"},
        {"a value on two lines",
         "[Settings]\na=27,5\nb=x\\\ny\n",
         {{kSection, "c", "1"}},
         "[Settings]\na=\"27,5\"\nb=xy\nc=1\n"},
    };
    const QString file = settings_file(kApp);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::write_all(file, c.before);
        SettingsStore store;
        EXPECT_EQ(store.GetSetting(kApp, kSection, "a"), "27,5");
        EXPECT_EQ(store.SaveSettings(kApp, c.writes), std::nullopt);
        EXPECT_EQ(test::read_all(file), c.after);
        for (const SettingWrite& write : c.writes)
            EXPECT_EQ(store.GetSetting(kApp, write.section, write.key), write.value);
        if (c.writes[0].key != "a") EXPECT_EQ(store.GetSetting(kApp, kSection, "a"), "27,5");
    }
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       qEnvironmentVariable("XDG_CONFIG_HOME"));
}

}  // namespace
}  // namespace kestran
